#include "vcaPlugin/src/zor/image/picture_files.h"

#include "platform/files/file_kinds.h"
#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"

namespace QZIM {

bool savePicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file, std::string_view mimeType) {
  const auto bytes = platform::encodePicture(picture, mimeType);
  return bytes && platform::writeFile(file, *bytes);
}

Gdiplus::Bitmap loadPicture(const std::filesystem::path& file, size_t maxSize) {
  const auto bytes = platform::readRegularFile(file, maxSize);
  const auto picture = bytes ? platform::decodePicture(*bytes) : std::nullopt;
  return picture ? crop(*picture, picture->bounds()) : Gdiplus::Bitmap();
}

}  // namespace QZIM
