#pragma once

#include <filesystem>
#include <string_view>

#include "platform/graphics/bitmap.h"

namespace QZIM {

// False for an empty picture, an unknown type and a file that cannot be written.
bool savePicture(const Gdiplus::Bitmap& picture, const std::filesystem::path& file, std::string_view mimeType);

// An opaque picture; empty when the file cannot be read or decoded.
Gdiplus::Bitmap loadPicture(const std::filesystem::path& file);

}  // namespace QZIM
