#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_draft.h"
#include "platform/files/files.h"
#include "platform/graphics/bitmap.h"

namespace QZIM {

// The picture's file, written beside its place and not yet in it: commit() puts it there (see platform::FileDraft).
// Nothing for an empty picture, an unknown type or a draft that cannot be written whole, of which nothing then stays.
std::optional<platform::FileDraft> draftPicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file,
                                                std::string_view mimeType);

// Writes the picture into a new file: the name wanted or, when a file has it, the first free one that
// platform::createNewFile() gives. The name written; nothing for an empty picture, an unknown type, or a file that
// cannot be created or written whole, of which nothing then stays.
std::optional<std::filesystem::path> saveNewPicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& wanted,
                                                    std::string_view mimeType);

// An opaque picture; empty when the file cannot be read or decoded, and, unread, when it is not a regular file (or a
// link to one) of at most maxSize bytes.
Gdiplus::Bitmap loadPicture(const std::filesystem::path& file, size_t maxSize = platform::kDefaultFileLimit);

}  // namespace QZIM
