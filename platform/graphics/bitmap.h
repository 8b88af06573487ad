#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/export.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

namespace Gdiplus {

// Both take 32 bits per pixel.
enum class PixelFormat {
  Rgb32,   // Opaque: alpha is always 0xFF.
  Argb32,  // With transparency.
};

// A picture in memory. A plain value: a copy has pixels of its own.
class ZOR_EXPORT Bitmap {
 public:
  static constexpr int32_t kMaxSide = 32767;
  static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

  static constexpr bool isValidSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
  }

  // Empty: 0 x 0.
  Bitmap() = default;
  // Transparent, or black for Rgb32. Empty unless isValidSize().
  Bitmap(int64_t width, int64_t height, PixelFormat format = PixelFormat::Argb32);

  bool isEmpty() const { return m_pixels.empty(); }
  int32_t width() const { return isEmpty() ? 0 : m_size.width; }
  int32_t height() const { return isEmpty() ? 0 : m_size.height; }
  Rect bounds() const { return {0, 0, width(), height()}; }
  PixelFormat format() const { return m_format; }

  // Outside the picture a pixel reads as kTransparent and cannot be set.
  ARGB pixel(int32_t x, int32_t y) const;
  void setPixel(int32_t x, int32_t y, ARGB color);

  // The pixels themselves, top row first and without padding; in memory each is the bytes B, G, R, A. Whoever writes
  // to an Rgb32 picture keeps alpha at 0xFF. y must be a row of the picture.
  std::span<const ARGB> pixels() const { return m_pixels; }
  std::span<ARGB> pixels() { return m_pixels; }
  std::span<const ARGB> row(int32_t y) const { return pixels().subspan(rowStart(y), m_size.width); }
  std::span<ARGB> row(int32_t y) { return pixels().subspan(rowStart(y), m_size.width); }

  // A copy of an area, whose four values are rounded to whole pixels. Rgb32 drops the alpha and keeps the colours.
  // Empty when the area is empty or not wholly inside the picture.
  Bitmap clone(const RectF& area, PixelFormat format) const;

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  size_t rowStart(int32_t y) const { return static_cast<size_t>(y) * m_size.width; }
  bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
  ARGB stored(ARGB color) const { return m_format == PixelFormat::Rgb32 ? color | kAlphaMask : color; }

  Size m_size;
  PixelFormat m_format = PixelFormat::Argb32;
  std::vector<ARGB> m_pixels;
};

// Every image is a bitmap.
using Image = Bitmap;

}  // namespace Gdiplus
