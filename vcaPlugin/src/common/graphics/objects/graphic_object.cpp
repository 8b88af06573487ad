/*
 * Supplies the base behaviour of shapes: a colour for the state, a hit test against the bounding
 * box, moves and repaint requests. move() notes the old repaint area before it shifts the box, and
 * invalidateMovedFrom() then passes the old and the new place to the canvas. setState() only picks
 * the current colour.
 */
#include "vcaPlugin/src/common/graphics/objects/graphic_object.h"

#include <algorithm>

#include "vcaPlugin/src/common/canvas.h"

using Gdiplus::ARGB;
using Gdiplus::truncateCoordinate;

namespace {

// A channel that passes 255 wraps around.
ARGB brightened(ARGB color, uint32_t halves) {
  // With 3 halves a channel of 100 becomes 150, with 4 it becomes 200. The result is opaque,
  // whatever alpha the colour had.
  return Gdiplus::makeColor(0xFF, Gdiplus::redOf(color) * halves / 2, Gdiplus::greenOf(color) * halves / 2,
                            Gdiplus::blueOf(color) * halves / 2);
}

}  // namespace

// State, current colour, children and both camera positions are left at their defaults, so
// currentColor() is black until the next setState().
GraphicObject::GraphicObject(const GraphicObject& other)
    : m_editor(other.m_editor),
      m_canvas(other.m_canvas),
      m_bounds(other.m_bounds),
      m_color(other.m_color),
      m_color2(other.m_color2),
      m_penWidth(other.m_penWidth),
      m_sizeFactor(other.m_sizeFactor) {}

void GraphicObject::setState(State state) {
  m_state = state;
  switch (state) {
    case State::Hover: m_currentColor = brightened(m_color, 3); break;
    case State::Selected: m_currentColor = brightened(m_color, 4); break;
    default: m_currentColor = m_color;
  }
}

int32_t GraphicObject::hitTest(Gdiplus::PointF p, uint32_t& hits) const {
  const int64_t x = truncateCoordinate(p.x);
  const int64_t y = truncateCoordinate(p.y);
  // The largest overshoot over the four sides: 3 for a point 3 to the right of the box, negative
  // for one well inside. The 64-bit operands keep the differences from overflowing.
  const int64_t outside = std::max({x - m_bounds.right(), m_bounds.x - x, y - m_bounds.bottom(), m_bounds.y - y});
  if (outside <= 0) ++hits;
  return static_cast<int32_t>(outside);
}

void GraphicObject::move(int32_t dx, int32_t dy) {
  const Gdiplus::Rect oldArea = repaintArea();
  // The sum is formed in double because two int32_t values could overflow.
  m_bounds.x = truncateCoordinate(static_cast<double>(m_bounds.x) + dx);
  m_bounds.y = truncateCoordinate(static_cast<double>(m_bounds.y) + dy);
  invalidateMovedFrom(oldArea);
}

void GraphicObject::invalidate() {
  if (m_canvas) m_canvas->invalidate(repaintArea());
}

void GraphicObject::invalidateMovedFrom(const Gdiplus::Rect& oldArea) {
  if (m_canvas && !oldArea.isEmpty() && oldArea != repaintArea()) m_canvas->invalidate(oldArea);
  invalidate();
}
