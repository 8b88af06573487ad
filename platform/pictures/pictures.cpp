/*
 * Picks the codec, by the leading bytes when reading and by the MIME type when writing.
 */
#include "platform/pictures/pictures.h"

#include "platform/pictures/codecs.h"

namespace platform {

std::optional<Gdiplus::Bitmap> decodePicture(std::span<const uint8_t> file) {
  // A view of the same bytes, without a copy. A file shorter than a signature matches none and
  // ends in the last return.
  const std::string_view start(reinterpret_cast<const char*>(file.data()), file.size());
  if (start.starts_with("\x89PNG")) return decodePng(file);
  if (start.starts_with("\xFF\xD8")) return decodeJpeg(file);
  if (start.starts_with("II") || start.starts_with("MM")) return decodeTiff(file);
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> encodePicture(const Gdiplus::Bitmap& picture, std::string_view mimeType) {
  if (picture.isEmpty()) return std::nullopt;
  // The comparison is exact, so "image/PNG" yields nothing.
  if (mimeType == kPngMimeType) return encodePng(picture);
  if (mimeType == kTiffMimeType) return encodeTiff(picture);
  if (mimeType == kJpegMimeType) return encodeJpeg(picture);
  return std::nullopt;
}

}  // namespace platform
