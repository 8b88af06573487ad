#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/bitmap.h"

// Picture files, in memory. Any thread may call these; nothing is printed.
namespace platform {

inline constexpr std::string_view kPngMimeType = "image/png";
inline constexpr std::string_view kTiffMimeType = "image/tiff";
inline constexpr std::string_view kJpegMimeType = "image/jpeg";

// Of JPEG files, from 1 to 100. With the chroma of every pixel kept (4:4:4), lines one pixel wide keep their colour.
inline constexpr int kJpegQuality = 95;

// Reads a PNG, JPEG or TIFF file, told apart by its first bytes. The bitmap is Argb32 when the file has transparency,
// else Rgb32. None for a file that is cut or corrupt, or larger than a Bitmap may be.
std::optional<Gdiplus::Bitmap> decodePicture(std::span<const uint8_t> file);

// Writes a file: PNG and TIFF without loss, JPEG at kJpegQuality and without alpha. None for an empty bitmap, or for a
// type other than the three above.
std::optional<std::vector<uint8_t>> encodePicture(const Gdiplus::Bitmap& picture, std::string_view mimeType);

}  // namespace platform
