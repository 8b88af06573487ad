/*
 * Draws a polygon from the pixel vertices and the path made from them, after bringing both up to
 * date when the camera has moved. Fill comes first, then halo or second colour, and the outline
 * last, so that each later layer covers the earlier ones. The graphics way strokes the stored
 * path, while the builder way assembles its own point list and closes it by hand.
 */
#include <array>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/api/scene_graph.h"
#include "vcaPlugin/src/common/graphics/objects/polygon.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

using Gdiplus::ARGB;
using Gdiplus::Pen;
using Gdiplus::PointF;

namespace {

constexpr float kUnitDashLength = 3;
constexpr ARGB kBuilderSelectionColor = 0xFFF0F0F0;

}  // namespace

void GO_Polygon::draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) {
  if (position && m_homePosition.hasZoom() && *position != m_viewPosition) {
    // updatePixels() reads m_viewPosition, so the new position must be stored first.
    m_viewPosition = *position;
    updatePixels();
    rebuildPath();
  }
  followFrameSize();
  // The builder way reads outline[0] and outline[1] without a further check and depends on this
  // one.
  if (vertexCount() < 2) return;
  if (builder) {
    drawWithBuilder(*builder);
  } else if (graphics) {
    drawWithGraphics(*graphics);
  }
}

float GO_Polygon::emphasis() const { return m_state == State::Normal ? 1 : 1.5F; }

ARGB GO_Polygon::fillColor() const {
  const ARGB base = Gdiplus::alphaOf(m_look.fillColor) != 0 ? m_look.fillColor : Gdiplus::withAlpha(m_color, 0);
  // The bits are added to the alpha already there: an opaque red without its own fill colour gives
  // 0x40FF0000, and a fill alpha of 0x3F becomes 0x7F.
  return base | (m_state == State::Normal ? 0x40000000 : 0x50000000);
}

void GO_Polygon::drawWithGraphics(Gdiplus::Graphics& graphics) const {
  const float width = emphasis() * m_penWidth;
  if (m_look.filled) {
    graphics.fillPath({fillColor()}, m_path);
    if (m_state == State::Selected) graphics.drawPath({styleColor(ColorSlot::NodeOutline), width}, m_path);
  }
  Pen pen{m_color, width};
  if (m_look.dashed) {
    graphics.drawPath({m_color2, width}, m_path);
    // Emphasis widens the line but shortens the dash: at size factor 1, a length of 3 becomes 2.
    pen.dash = pen.gap = m_look.dashCount > 0 ? 1 : kUnitDashLength * m_sizeFactor / emphasis();
  }
  if (m_look.halo) graphics.drawPath({m_color2, 2 * width}, m_path);
  graphics.drawPath(pen, m_path);
}

void GO_Polygon::drawWithBuilder(SG::Builder4& builder) const {
  std::vector<PointF> outline = m_pixels;
  // With two vertices, a closing point would only retrace the one edge.
  if (m_closed && vertexCount() > 2) outline.push_back(m_pixels.front());
  const auto addOutline = [&](const SG::StyleRef& style) {
    if (outline.size() > 2) {
      builder.add(builder.polyline(outline, style));
    } else if (outline[0] != outline[1]) {
      builder.add(builder.line(outline[0], outline[1], style));
    }
  };

  const float width = emphasis() * m_penWidth;
  if (m_look.filled && outline.size() > 2) builder.add(builder.polygon(m_pixels, builder.fillColor(fillColor())));
  if (m_look.filled && m_state == State::Selected) {
    builder.add(builder.polyline(outline, builder.stroke(kBuilderSelectionColor, m_penWidth)));
  }
  if (m_look.halo) builder.add(builder.polyline(outline, builder.stroke(m_color2, 2 * width)));
  if (!m_look.dashed) {
    addOutline(builder.stroke(m_color, width));
    return;
  }
  // Each dash is followed by a gap of the same length: a perimeter of 120 and a count of 6 give 10
  // for both.
  const float dash =
      m_look.dashCount > 0 ? m_perimeter / (2.0F * m_look.dashCount) : kUnitDashLength * m_sizeFactor / emphasis();
  addOutline(builder.stroke(m_color2, width));
  addOutline(builder.dashPattern(0, std::array{dash, dash}, builder.stroke(m_color, width)));
}

void GO_Polygon::drawEdge(Gdiplus::Graphics* graphics, SG::Builder4* builder, int32_t edge, float width) const {
  // vertex() wraps its index, so an edge out of range would otherwise show up as another one, and
  // an empty polygon would divide by zero.
  if (edge < 0 || edge >= edgeCount()) return;
  const PointF from = vertex(edge);
  const PointF to = vertex(edge + 1);
  if (builder) {
    if (from != to) builder->add(builder->line(from, to, builder->stroke(m_color, width)));
  } else if (graphics) {
    graphics->drawLine({m_color, width}, from, to);
  }
}
