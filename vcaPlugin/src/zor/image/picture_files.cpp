/*
 * Turns pictures into encoded files and back. Both writers encode before they touch the disk, so a
 * picture that cannot be encoded creates no file; one then leaves a draft for the caller to
 * commit, the other fills a newly created file at once. The loader goes the other way, and an
 * empty result at any step ends as an empty picture.
 */
#include "vcaPlugin/src/zor/image/picture_files.h"

#include "platform/files/file_kinds.h"
#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"

namespace QZIM {

std::optional<platform::FileDraft> draftPicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file,
                                                std::string_view mimeType) {
  const auto bytes = platform::encodePicture(picture, mimeType);
  if (!bytes) return std::nullopt;
  platform::FileDraft draft(file, *bytes);
  if (!draft.written()) return std::nullopt;
  return draft;
}

std::optional<std::filesystem::path> saveNewPicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& wanted,
                                                    std::string_view mimeType) {
  const auto bytes = platform::encodePicture(picture, mimeType);
  if (!bytes) return std::nullopt;
  std::optional<platform::NewFile> created = platform::createNewFile(wanted.string());
  if (!created) return std::nullopt;
  // The name is taken here because the next line moves the created file away.
  const std::filesystem::path name = platform::nativePath(created->name);
  if (!platform::writeWhole(std::move(*created), *bytes)) return std::nullopt;
  return name;
}

Gdiplus::Bitmap loadPicture(const std::filesystem::path& file, size_t maxSize) {
  const auto bytes = platform::readRegularFile(file, maxSize);
  const auto picture = bytes ? platform::decodePicture(*bytes) : std::nullopt;
  return picture ? crop(*picture, picture->bounds()) : Gdiplus::Bitmap();
}

}  // namespace QZIM
