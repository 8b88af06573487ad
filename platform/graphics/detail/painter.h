#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/graphics.h"

namespace Gdiplus {

// How much of each pixel of an area a shape covers, from 0 to 255.
struct Mask {
  Rect area;
  int32_t stride = 0;
  std::vector<uint8_t> coverage;
};

// The pixels whose centres lie in a rectangle of the target.
Rect coveredPixels(const RectF& rect);

// Puts a brush's colour into the pixels of a bitmap. Every shape ends here, so blending and clipping exist once.
class Painter {
 public:
  static constexpr uint32_t kFull = 255;

  // The clip must lie inside the target.
  Painter(Bitmap& target, const Rect& clip, const Brush& brush, CompositingMode mode);

  const Rect& clip() const { return m_clip; }

  void paintPixel(int32_t x, int32_t y, uint32_t coverage) const {
    if (x < m_clip.x || y < m_clip.y || x >= m_clip.right() || y >= m_clip.bottom()) return;
    blend(rowAt(y)[x], colorAt(x, y), coverage);
  }
  void paintRect(const Rect& rect) const;
  // The mask's area is moved by (dx, dy).
  void paintMask(const Mask& mask, int32_t dx = 0, int32_t dy = 0) const;
  // Paints these colours in place of the brush's, from (x, y) to the right. They must lie inside the clip.
  void paintColors(int32_t x, int32_t y, std::span<const ARGB> colors) const;

 private:
  static uint32_t scale(uint32_t value, uint32_t factor) { return (value * factor + 127) / 255; }

  // Two channels at a time; `share` of 256 parts come from a.
  static ARGB mix(ARGB a, ARGB b, uint32_t share) {
    constexpr uint32_t kRedBlue = 0x00FF00FF;
    constexpr uint32_t kGreen = 0x0000FF00;
    const uint32_t redBlue = (a & kRedBlue) * share + (b & kRedBlue) * (256 - share) + 0x00800080;
    const uint32_t green = (a & kGreen) * share + (b & kGreen) * (256 - share) + 0x00008000;
    return (redBlue >> 8 & kRedBlue) | (green >> 8 & kGreen);
  }

  void blend(ARGB& pixel, ARGB color, uint32_t coverage) const {
    const uint32_t added = scale(alphaOf(color), coverage);
    const uint32_t kept = scale(alphaOf(pixel), kFull - (m_replaces ? coverage : added));
    const uint32_t alpha = added + kept;
    if (kept == 0) {
      pixel = (added == 0 ? kTransparent : withAlpha(color, added)) | m_forcedAlpha;
    } else {
      pixel = alpha << 24 | mix(color, pixel, (added * 256 + alpha / 2) / alpha) | m_forcedAlpha;
    }
  }

  ARGB colorAt(int32_t x, int32_t y) const {
    return (m_pattern >> ((y & 7) * 8 + (x & 7)) & 1) ? m_brush.color : m_brush.background;
  }
  ARGB* rowAt(int32_t y) const { return m_pixels + static_cast<ptrdiff_t>(y) * m_width; }
  void paintSolidRun(std::span<ARGB> run) const;

  ARGB* m_pixels;
  int32_t m_width;
  Rect m_clip;
  Brush m_brush;
  uint64_t m_pattern;  // A byte per row, a bit per pixel.
  ARGB m_forcedAlpha;
  bool m_replaces;
};

}  // namespace Gdiplus
