#pragma once

#include <span>

#include "platform/graphics/geometry.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/shape/geometry.h"

// When the stream's frame changes size, what the display keeps from earlier frames moves into the new frame's pixels,
// so that it stays where it was in the picture. A factor is the new size over the old, along each axis.

// (1, 1) while either size is unknown: what was drawn then stays as it was.
Gdiplus::PointF rescaleFactor(Gdiplus::Size from, Gdiplus::Size to);

void rescale(std::span<Gdiplus::PointF> points, Gdiplus::PointF factor);

// To the nearest whole pixel that the type can hold.
template <class T>
T rescaled(T coordinate, float factor) {
  return roundTo<T>(static_cast<double>(coordinate) * factor);
}

template <class T>
VCDPointT<T> rescaled(VCDPointT<T> point, Gdiplus::PointF factor) {
  return {rescaled(point.x, factor.x), rescaled(point.y, factor.y)};
}

// Each edge is rounded, so a box keeps to the box that the new frame would send.
template <class T>
VCDRectangleT<T> rescaled(const VCDRectangleT<T>& box, Gdiplus::PointF factor) {
  return {rescaled(box.x1, factor.x), rescaled(box.y1, factor.y), rescaled(box.x2, factor.x),
          rescaled(box.y2, factor.y)};
}

Gdiplus::RectF rescaled(const Gdiplus::RectF& box, Gdiplus::PointF factor);
