/*
 * Maps a figure's corners to pixels and walks the lines between them. Each segment paints its
 * first pixel but not its last, so corners are blended once, and paintHairline decides whether
 * end() must add the final one. Segments must come in drawing order, because m_travelled carries
 * the dash pattern from one to the next.
 */
#include "platform/graphics/detail/hairline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Gdiplus {
namespace {

struct Pixel {
  int32_t x;
  int32_t y;

  bool operator==(const Pixel&) const = default;
};

class Hairline {
 public:
  Hairline(const Painter& painter, const Pen& pen, SmoothingMode smoothing)
      : m_painter(painter), m_pen(pen), m_smooth(smoothing == SmoothingMode::AntiAlias) {}

  // Leaves out the last pixel: it is the first of the next segment, and a translucent line would show it twice.
  void segment(Pixel from, Pixel to) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (dx == 0 && dy == 0) return;
    const double length = m_pen.isDashed() ? std::hypot(dx, dy) : 0;
    // Walking the longer axis moves the other by at most one pixel a step, so the line has no
    // gaps.
    if (std::abs(dx) >= std::abs(dy)) {
      walk<false>(from.x, from.y, dx, dy, length);
    } else {
      walk<true>(from.y, from.x, dy, dx, length);
    }
    m_travelled += length;
  }

  void end(Pixel last) const {
    if (isOnDash(m_travelled)) m_painter.paintPixel(last.x, last.y, Painter::kFull);
  }

 private:
  bool isOnDash(double distance) const {
    // With dash 3 and gap 2, distance 7.5 falls at 2.5 and is drawn, while 4 falls in the gap.
    return !m_pen.isDashed() || std::fmod(distance, m_pen.dash + m_pen.gap) < m_pen.dash;
  }

  // One step per pixel of the longer axis, shared between the two pixels that the line passes between. Only the steps
  // inside the clip are taken, so a line's length costs nothing.
  template <bool kSteep>
  void walk(int32_t along, int32_t across, int32_t alongDelta, int32_t acrossDelta, double length) const {
    const Rect& clip = m_painter.clip();
    const int32_t low = kSteep ? clip.y : clip.x;
    const int32_t high = low + (kSteep ? clip.height : clip.width) - 1;
    const int32_t steps = std::abs(alongDelta);
    const int32_t direction = alongDelta > 0 ? 1 : -1;
    // A line going right from -100 with the clip starting at 0 begins at step 100. Steps keep
    // their numbers, so clipping shifts neither slope nor dashes.
    const int32_t first = std::max(0, direction > 0 ? low - along : along - high);
    const int32_t last = std::min(steps - 1, direction > 0 ? high - along : along - low);

    constexpr int64_t kOne = int64_t{1} << 32;
    const int64_t slope = steps == 1 ? 0 : acrossDelta * kOne / steps;
    // Positions have 32 fraction bits. Adding a half makes the later shift round to the nearest
    // pixel; adding 1/512 rounds a smooth line's spill to the nearest 1/256. From (0,0) to (4,1),
    // the plain rows are 0, 0, 1, 1, and smooth step 1 gives 191 to row 0 and 64 to row 1.
    const int64_t start = across * kOne + (m_smooth ? kOne / 512 : kOne / 2);
    for (int32_t step = first; step <= last; ++step) {
      if (m_pen.isDashed() && !isOnDash(m_travelled + length * step / steps)) continue;
      const int64_t position = start + slope * step;
      const int32_t u = along + direction * step;
      const auto v = static_cast<int32_t>(position >> 32);
      const uint32_t spill = m_smooth ? static_cast<uint8_t>(position >> 24) : 0;
      m_painter.paintPixel(kSteep ? v : u, kSteep ? u : v, Painter::kFull - spill);
      if (spill != 0) m_painter.paintPixel(kSteep ? v + 1 : u, kSteep ? u : v + 1, spill);
    }
  }

  const Painter& m_painter;
  const Pen& m_pen;
  bool m_smooth;
  double m_travelled = 0;
};

}  // namespace

void paintHairline(const Painter& painter, std::span<const PointF> points, bool closed, const Matrix& toTarget,
                   const Pen& pen, SmoothingMode smoothing) {
  if (points.size() < 2) return;
  const auto nearestPixel = [&](PointF point) {
    const PointF mapped = toTarget.map(point);
    return Pixel{roundCoordinate(mapped.x), roundCoordinate(mapped.y)};
  };

  Hairline line(painter, pen, smoothing);
  const Pixel first = nearestPixel(points.front());
  Pixel previous = first;
  bool leftFirst = false;
  for (const PointF point : points.subspan(1)) {
    const Pixel next = nearestPixel(point);
    line.segment(previous, next);
    leftFirst |= next != first;
    previous = next;
  }
  if (closed) line.segment(previous, first);
  const bool endsAtFirst = closed || previous == first;
  // A figure that returns to its start has painted that pixel already. One that never left it has
  // painted nothing, and end() gives it its single pixel.
  if (!endsAtFirst || !leftFirst) line.end(previous);
}

}  // namespace Gdiplus
