#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/files/files.h"
#include "platform/graphics/bitmap.h"

namespace QZIM {

// False for an empty picture, an unknown type and a file that cannot be written.
bool savePicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file, std::string_view mimeType);

// An opaque picture; empty when the file cannot be read or decoded, and, unread, when it is not a regular file (or a
// link to one) of at most maxSize bytes.
Gdiplus::Bitmap loadPicture(const std::filesystem::path& file, size_t maxSize = platform::kDefaultFileLimit);

}  // namespace QZIM
