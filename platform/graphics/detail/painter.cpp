/*
 * Blends rectangles, masks and rows of colours into a bitmap. Rectangles and masks are cut to the
 * clip first, since blend() and rowAt() check no bounds; paintColors leaves that to its caller.
 */
#include "platform/graphics/detail/painter.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {
namespace {

// The lowest byte is row 0 and its lowest bit column 0. Dots has 0x11 there, so x = 0 and 4, then
// 0x44, so x = 2 and 6.
uint64_t patternOf(HatchStyle style) {
  switch (style) {
    case HatchStyle::Dots: return 0x4411'4411'4411'4411;
    case HatchStyle::Diagonals: return 0x8844'2211'8844'2211;
    case HatchStyle::None: break;
  }
  return ~uint64_t{0};
}

// Pixel n has its centre at n + 0.5, so an edge at 10.5 gives 10 and one at 10.6 gives 11. Right
// and bottom edges use the same rule, so rectangles that share an edge neither overlap nor leave a
// gap.
int32_t firstPixelFrom(float edge) { return truncateCoordinate(std::ceil(edge - 0.5)); }

}  // namespace

Rect coveredPixels(const RectF& rect) {
  const int32_t x = firstPixelFrom(rect.x);
  const int32_t y = firstPixelFrom(rect.y);
  return {x, y, firstPixelFrom(rect.right()) - x, firstPixelFrom(rect.bottom()) - y};
}

Painter::Painter(Bitmap& target, const Rect& clip, const Brush& brush, CompositingMode mode)
    : m_pixels(target.pixels().data()),
      m_width(target.width()),
      m_clip(clip),
      m_brush(brush),
      m_pattern(patternOf(brush.hatch)),
      m_forcedAlpha(target.format() == PixelFormat::Rgb32 ? kAlphaMask : 0),
      m_replaces(mode == CompositingMode::SourceCopy) {}

void Painter::paintRect(const Rect& rect) const {
  const Rect area = intersection(rect, m_clip);
  for (int32_t y = area.y; y < area.bottom(); ++y) {
    if (m_brush.hatch == HatchStyle::None) {
      paintSolidRun({rowAt(y) + area.x, static_cast<size_t>(area.width)});
    } else {
      for (int32_t x = area.x; x < area.right(); ++x) blend(rowAt(y)[x], colorAt(x, y), kFull);
    }
  }
}

void Painter::paintSolidRun(std::span<ARGB> run) const {
  ARGB before = kTransparent;
  ARGB after = before;
  blend(after, m_brush.color, kFull);
  // Nothing of the old pixel is kept in either case, so one blended result fits the whole run.
  if (m_replaces || alphaOf(m_brush.color) == kFull) {
    std::fill(run.begin(), run.end(), after);
    return;
  }
  // An overlay is mostly flat, so the last result usually serves again.
  for (ARGB& pixel : run) {
    if (pixel != before) {
      before = after = pixel;
      blend(after, m_brush.color, kFull);
    }
    pixel = after;
  }
}

void Painter::paintMask(const Mask& mask, int32_t dx, int32_t dy) const {
  const Rect placed{mask.area.x + dx, mask.area.y + dy, mask.area.width, mask.area.height};
  const Rect area = intersection(placed, m_clip);
  for (int32_t y = area.y; y < area.bottom(); ++y) {
    // Skips the mask's rows and columns that the clip cuts off.
    const uint8_t* coverage = &mask.coverage[static_cast<size_t>(y - placed.y) * mask.stride + (area.x - placed.x)];
    ARGB* pixels = rowAt(y) + area.x;
    for (int32_t i = 0; i < area.width; ++i) {
      if (coverage[i] != 0) blend(pixels[i], colorAt(area.x + i, y), coverage[i]);
    }
  }
}

void Painter::paintColors(int32_t x, int32_t y, std::span<const ARGB> colors) const {
  ARGB* pixel = rowAt(y) + x;
  for (const ARGB color : colors) {
    // Blending an opaque colour at full coverage would give the same value.
    if (alphaOf(color) == kFull) {
      *pixel = color;
    } else {
      blend(*pixel, color, kFull);
    }
    ++pixel;
  }
}

}  // namespace Gdiplus
