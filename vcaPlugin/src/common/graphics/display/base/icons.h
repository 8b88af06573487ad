#pragma once

#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// The strokes that small icons next to a label are made of, in the label's text colour.

enum class IconPen { Thin, Thick };

inline Gdiplus::Pen iconPen(const DisplayStyle& style, IconPen pen) {
  return style.pen(ColorSlot::IconText, 0.35F * (pen == IconPen::Thin ? 1.15F : 1.45F));
}

inline void drawIconArc(DisplaySurface& surface, const DisplayStyle& style, IconPen pen, const Gdiplus::RectF& ellipse,
                        float start, float sweep) {
  surface.drawArc(iconPen(style, pen), ellipse, start, sweep);
}

// Of a longer path the first 27 points are drawn.
inline void drawIconPath(DisplaySurface& surface, const DisplayStyle& style, IconPen pen,
                         DisplaySurface::Points points) {
  constexpr size_t kMaxPoints = 27;
  surface.drawLines(iconPen(style, pen), points.first(std::min(points.size(), kMaxPoints)));
}
