#pragma once

#include "platform/graphics/bitmap.h"
#include "tests/support/bytes.h"

namespace test {

// A JPEG file of high quality, for the tests of readers.
Bytes encodeJpeg(const Gdiplus::Bitmap& picture, int quality = 100);

}  // namespace test
