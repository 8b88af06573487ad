/*
 * Draws lines, shapes and text either directly with GDI+ or as scene-graph nodes of a builder. For
 * the builder, pens, colours and text sizes turn into styles, points are filtered into m_kept, and
 * the resulting node is added if there is one. The line and polygon calls share m_kept, so each
 * refills it before use.
 */
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

#include <array>

using Gdiplus::ARGB;
using Gdiplus::Pen;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::StringAlignment;

namespace {

constexpr float kFullTurn = 360;

}  // namespace

void DisplaySurface::drawLine(const Pen& pen, PointF from, PointF to) { drawLines(pen, std::array{from, to}); }

void DisplaySurface::drawSides(const Pen& pen, const RectF& box) {
  const auto [topLeft, topRight, bottomRight, bottomLeft] = Gdiplus::cornersOf(box);
  // Opposite sides run in the same direction, so a dash pattern starts at the same end on both.
  drawLine(pen, topLeft, topRight);
  drawLine(pen, topLeft, bottomLeft);
  drawLine(pen, topRight, bottomRight);
  drawLine(pen, bottomLeft, bottomRight);
}

void GdiplusSurface::drawArc(const Pen& pen, const RectF& ellipse, float start, float sweep) {
  // Just an exact 360 counts as a full turn; -360 goes the way of an arc.
  sweep == kFullTurn ? m_graphics.drawEllipse(pen, ellipse) : m_graphics.drawArc(pen, ellipse, start, sweep);
}

RectF GdiplusSurface::drawText(PointF anchor, ARGB colour, std::u16string_view text, StringAlignment alignment,
                               ARGB background) {
  const Gdiplus::SizeF size = m_font.measure(text);
  RectF layout = {anchor.x, anchor.y, size.width, size.height};
  // The anchor is the left edge, the middle or the right edge of the text. With x 100 and a width
  // of 40, the layout starts at 100, 80 or 60.
  if (alignment != StringAlignment::Near) layout.x -= alignment == StringAlignment::Far ? size.width : size.width / 2;
  if (background != Gdiplus::kTransparent) m_graphics.fillRectangle({background}, layout);
  m_graphics.drawString({colour}, text, m_font, layout, {alignment, StringAlignment::Center});
  return layout;
}

void BuilderSurface::add(const SG::NodeRef& node) {
  // An empty node means that there was nothing to draw.
  if (node) m_builder.add(node);
}

SG::StyleRef BuilderSurface::strokeOf(const Pen& pen) {
  const SG::StyleRef solid = m_builder.stroke(pen.color, pen.width);
  return pen.isDashed() ? m_builder.dashPattern(0, std::array{pen.dash, pen.gap}, solid) : solid;
}

SG::StyleRef BuilderSurface::sized(const TextSize& size, const SG::StyleRef& base) {
  // Works from the inside out: each call extends the style that the one before returned.
  return m_builder.maxTextSize(size.maxSize, m_builder.minTextSize(size.minSize, m_builder.fontSize(size.size, base)));
}

// Drops just repeats that follow each other: A, A, B, A becomes A, B, A. Points after the first
// kMaxPoints kept ones are ignored.
void BuilderSurface::keepDistinct(Points points) {
  m_kept.clear();
  for (const PointF point : points) {
    if (m_kept.size() == kMaxPoints) return;
    if (m_kept.empty() || point != m_kept.back()) m_kept.push_back(point);
  }
}

SG::NodeRef BuilderSurface::keptLines(const SG::StyleRef& style) {
  // A single distinct point makes no line; the empty node is then skipped by add().
  if (m_kept.size() < 2) return {};
  return m_kept.size() == 2 ? m_builder.line(m_kept[0], m_kept[1], style) : m_builder.polyline(m_kept, style);
}

SG::NodeRef BuilderSurface::lines(Points points, const SG::StyleRef& style) {
  keepDistinct(points);
  return keptLines(style);
}

void BuilderSurface::drawPolygon(const Pen& pen, Points points) {
  keepDistinct(points);
  // Closes the outline, so A, B, C becomes A, B, C, A, unless the caller has closed it already. If
  // anything was kept, points.front() exists.
  if (!m_kept.empty() && m_kept.back() != points.front()) m_kept.push_back(points.front());
  add(keptLines(strokeOf(pen)));
}

void BuilderSurface::fillPolygon(ARGB colour, Points points) {
  keepDistinct(points);
  // A closing point must not count as a corner: A, B, A leaves two points and is not filled.
  if (!m_kept.empty() && m_kept.back() == m_kept.front()) m_kept.pop_back();
  if (m_kept.size() >= 3) add(m_builder.polygon(m_kept, m_builder.fillColor(colour)));
}

void BuilderSurface::drawArc(const Pen& pen, const RectF& ellipse, float start, float sweep) {
  const SG::StyleRef style = strokeOf(pen);
  add(sweep == kFullTurn ? m_builder.ellipse(ellipse, style) : m_builder.arc(ellipse, start, sweep, style));
}

void BuilderSurface::drawTextWithBuilder(PointF place, ARGB colour, std::u16string_view text, const TextSize& size) {
  // A host that knows no text colour writes in the fill colour.
  const SG::StyleRef style = sized(size, m_builder.textColor(colour, m_builder.fillColor(colour)));
  add(m_builder.move(m_builder.text(text, style), place));
}
