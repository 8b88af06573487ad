#pragma once

#include "platform/pictures/pictures.h"

// The formats behind pictures.h. The encoders need a picture that is not empty.
namespace platform {

std::optional<Gdiplus::Bitmap> decodeJpeg(std::span<const uint8_t> file);
std::optional<Gdiplus::Bitmap> decodePng(std::span<const uint8_t> file);
std::optional<Gdiplus::Bitmap> decodeTiff(std::span<const uint8_t> file);

// Quality runs from 1 to 100.
std::optional<std::vector<uint8_t>> encodeJpeg(const Gdiplus::Bitmap& picture, int quality = kJpegQuality);
std::optional<std::vector<uint8_t>> encodePng(const Gdiplus::Bitmap& picture);
std::optional<std::vector<uint8_t>> encodeTiff(const Gdiplus::Bitmap& picture);

}  // namespace platform
