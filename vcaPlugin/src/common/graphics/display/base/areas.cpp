/*
 * Computes and merges the rectangles that need repainting. Changes go both into the area of the
 * current frame and into the pending area, which takePending() hands out and empties.
 */
#include "vcaPlugin/src/common/graphics/display/base/areas.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::truncateCoordinate;

// An empty rectangle is skipped, as its position would otherwise stretch the result.
Rect united(const Rect& a, const Rect& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  const int32_t x = std::min(a.x, b.x);
  const int32_t y = std::min(a.y, b.y);
  return {x, y, static_cast<int32_t>(std::max(a.right(), b.right()) - x),
          static_cast<int32_t>(std::max(a.bottom(), b.bottom()) - y)};
}

Rect areaAround(std::span<const PointF> points) {
  if (points.empty()) return {};
  PointF low = points.front();
  PointF high = low;
  for (const PointF point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  const int32_t x = truncateCoordinate(std::floor(low.x));
  const int32_t y = truncateCoordinate(std::floor(low.y));
  // The + 1 keeps a single point or a level line from giving an empty area: (1.2, 3) to (4.5, 3)
  // gives x 1, width 5, height 1.
  return {x, y, truncateCoordinate(std::ceil(high.x)) - x + 1, truncateCoordinate(std::ceil(high.y)) - y + 1};
}

void RepaintAreas::addChanged(const Rect& area, const Rect& frame) {
  // Smoothing spills over a line's own pixels, the more so in a target that is smaller than the frame.
  constexpr int32_t kMargin = 2;
  // Tested before the margin is added, which would turn nothing into something.
  if (area.isEmpty()) return;
  const Rect visible = Gdiplus::intersection(Gdiplus::inflated(area, kMargin), frame);
  m_changed = united(m_changed, visible);
  m_pending = united(m_pending, visible);
}

// What the last frame changed becomes pending before it is forgotten, so that the next paint
// erases it.
void RepaintAreas::beginFrame() {
  repaintChanged();
  m_changed = {};
}

Rect RepaintAreas::takePending() { return std::exchange(m_pending, {}); }
