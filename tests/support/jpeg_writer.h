#pragma once

#include "platform/graphics/bitmap.h"
#include "tests/support/bytes.h"

namespace test {

// A JPEG file of the best quality. The product only reads the format.
Bytes encodeJpeg(const Gdiplus::Bitmap& picture);

}  // namespace test
