#pragma once

#include "platform/graphics/bitmap.h"
#include "tests/support/bytes.h"

namespace test {

// A JPEG file. The product only reads the format.
Bytes encodeJpeg(const Gdiplus::Bitmap& picture, int quality = 100);

}  // namespace test
