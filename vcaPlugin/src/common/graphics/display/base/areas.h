#pragma once

#include <span>

#include "platform/graphics/geometry.h"
#include "ruleengine/vcd/shape/geometry.h"

// Rectangles of frame pixels that need painting. An empty one stands for nothing at all.

Gdiplus::Rect united(const Gdiplus::Rect& a, const Gdiplus::Rect& b);
inline bool overlap(const Gdiplus::Rect& a, const Gdiplus::Rect& b) { return !Gdiplus::intersection(a, b).isEmpty(); }

// The whole pixels that a thin line through the points can touch.
Gdiplus::Rect areaAround(std::span<const Gdiplus::PointF> points);
inline Gdiplus::Rect areaAround(const Gdiplus::RectF& rect) { return areaAround(Gdiplus::cornersOf(rect)); }

template <class T>
constexpr Gdiplus::PointF toPointF(VCDPointT<T> point) {
  return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

template <class T>
constexpr Gdiplus::RectF toRectF(const VCDRectangleT<T>& box) {
  const Gdiplus::PointF topLeft = toPointF<T>({box.x1, box.y1});
  const Gdiplus::PointF size = toPointF<T>({box.x2, box.y2}) - topLeft;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

// Collects what the display has to have repainted. A canvas without a window paints the moment it hears of a change, so
// it is told only once, when an operation has finished and everything is consistent again.
class RepaintAreas {
 public:
  // For something that the next frame has to erase.
  void addChanged(const Gdiplus::Rect& area, const Gdiplus::Rect& frame);
  void repaintChanged() { m_pending = united(m_pending, m_changed); }
  void beginFrame();

  Gdiplus::Rect takePending();

 private:
  Gdiplus::Rect m_changed;  // since the frame began
  Gdiplus::Rect m_pending;
};
