/*
 * Encodes a picture with the platform's codec; value() throws if there is no result.
 */
#include "tests/support/jpeg_writer.h"

#include "platform/pictures/codecs.h"

namespace test {

Bytes encodeJpeg(const Gdiplus::Bitmap& picture, int quality) { return platform::encodeJpeg(picture, quality).value(); }

}  // namespace test
