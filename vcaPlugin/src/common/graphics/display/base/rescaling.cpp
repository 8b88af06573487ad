/*
 * Moves points and boxes into a new frame size, with one factor for each axis. From 640 x 480 to
 * 1280 x 720 the factor is (2, 1.5), so (100, 100) becomes (200, 150).
 */
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"

using Gdiplus::PointF;

PointF rescaleFactor(Gdiplus::Size from, Gdiplus::Size to) {
  if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return {1, 1};
  return {static_cast<float>(to.width) / static_cast<float>(from.width),
          static_cast<float>(to.height) / static_cast<float>(from.height)};
}

void rescale(std::span<PointF> points, PointF factor) {
  for (PointF& point : points) point = {point.x * factor.x, point.y * factor.y};
}

Gdiplus::RectF rescaled(const Gdiplus::RectF& box, PointF factor) {
  return {box.x * factor.x, box.y * factor.y, box.width * factor.x, box.height * factor.y};
}
