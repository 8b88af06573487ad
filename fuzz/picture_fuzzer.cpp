/*
 * Decodes arbitrary bytes as a picture and requires that what decodes survives a round trip
 * through PNG and TIFF unchanged. The seeds are small noise pictures in both pixel formats.
 */
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/pictures/pictures.h"
#include "tests/support/bitmaps.h"
#include "tests/support/jpeg_writer.h"

namespace fuzz {

void run(std::span<const uint8_t> input) {
  constexpr size_t kMostPixelsToEncode = 4096;
  const std::optional<Gdiplus::Bitmap> picture = platform::decodePicture(input);
  // Larger pictures are only decoded, which bounds the time that encoding takes.
  if (!picture || picture->pixels().size() > kMostPixelsToEncode) return;
  for (const std::string_view type : {platform::kPngMimeType, platform::kTiffMimeType}) {
    // A result that does not decode is an empty optional and so counts as a difference too.
    if (platform::decodePicture(platform::encodePicture(*picture, type).value()) != picture) std::abort();
  }
}

std::vector<test::Bytes> seeds() {
  std::vector<test::Bytes> files;
  for (const Gdiplus::PixelFormat format : {Gdiplus::PixelFormat::Rgb32, Gdiplus::PixelFormat::Argb32}) {
    const Gdiplus::Bitmap picture = test::noiseBitmap(5, 4, format);
    files.push_back(platform::encodePicture(picture, platform::kPngMimeType).value());
    files.push_back(platform::encodePicture(picture, platform::kTiffMimeType).value());
    files.push_back(test::encodeJpeg(picture));
  }
  return files;
}

}  // namespace fuzz
