#pragma once

#include <cstdint>

namespace Gdiplus {

// 0xAARRGGBB. The colour channels are not multiplied by alpha; alpha 0 is fully transparent.
using ARGB = uint32_t;

inline constexpr ARGB kAlphaMask = 0xFF000000;
inline constexpr ARGB kTransparent = 0;

constexpr uint8_t alphaOf(ARGB color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t redOf(ARGB color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t greenOf(ARGB color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t blueOf(ARGB color) { return static_cast<uint8_t>(color); }

// Keeps the low 8 bits of each channel.
constexpr ARGB makeColor(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

constexpr ARGB withAlpha(ARGB color, uint8_t alpha) { return (color & ~kAlphaMask) | ARGB{alpha} << 24; }

}  // namespace Gdiplus
