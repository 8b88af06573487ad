#include "vcaPlugin/src/zor/image/picture_files.h"

#include "platform/files/files.h"
#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"

namespace QZIM {

bool savePicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file, std::string_view mimeType) {
  const auto bytes = platform::encodePicture(picture, mimeType);
  return bytes && platform::writeAndClose(platform::openFile(file, "wb"), *bytes);
}

Gdiplus::Bitmap loadPicture(const std::filesystem::path& file) {
  const auto bytes = platform::readFile(file);
  const auto picture = bytes ? platform::decodePicture(*bytes) : std::nullopt;
  return picture ? crop(*picture, picture->bounds()) : Gdiplus::Bitmap();
}

}  // namespace QZIM
