#include "vcaPlugin/src/common/graphics/display/layers/zone_figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ruleengine/vcd/ptz/homo_transform.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"

using Gdiplus::ARGB;
using Gdiplus::Pen;
using Gdiplus::PointF;

namespace {

using Arrows = ZoneFigure::Arrows;

Pen edgePen(const DisplayStyle& style, bool wide) {
  return style.pen(ColorSlot::NodeOutline, (wide ? 1.2F : 0.6F) * style.sizeFactor());
}

Pen dashPen(const DisplayStyle& style, ARGB colour) {
  const float factor = style.sizeFactor();
  return {colour, 0.6F * factor, 3 * factor, 3 * factor};
}

// (0, 0) stays as it is.
PointF unit(PointF vector) {
  const float length = std::hypot(vector.x, vector.y);
  return length == 0 ? vector : vector * (1 / length);
}

PointF rightOf(PointF direction) { return {-direction.y, direction.x}; }

template <class Geometry>
std::vector<PointF> inView(const Geometry& geometry, bool closed, const Canvas& canvas, const PTZPosition& view) {
  if (geometry.pointCount > Geometry::kMaxPoints) return {};
  std::array<int32_t, Geometry::kMaxWorkPoints> xs{};
  std::array<int32_t, Geometry::kMaxWorkPoints> ys{};
  HomoTransformArea figure;
  figure.source = geometry.position;
  figure.shapeKind = closed ? HomoTransformArea::kClosedPolygon : 0;
  figure.inX = std::span(geometry.x).first(geometry.pointCount);
  figure.inY = std::span(geometry.y).first(geometry.pointCount);
  figure.outX = xs;
  figure.outY = ys;
  figure.transformArea(canvas.frameWidth(), canvas.frameHeight(), view);

  std::vector<PointF> points(figure.outCount);
  for (size_t i = 0; i < points.size(); ++i) points[i] = toPointF(VCDPoint{xs[i], ys[i]});
  return points;
}

// Along the right side of the route and back along its left.
std::vector<PointF> corridor(const std::vector<PointF>& line, const VCAConfigTrackSettings& route,
                             const Canvas& canvas) {
  if (line.size() < 2) return {};
  const size_t last = line.size() - 1;
  std::vector<PointF> outline(2 * line.size());
  for (size_t i = 0; i <= last; ++i) {
    const PointF arriving = unit(line[i] - line[i == 0 ? 0 : i - 1]);
    const PointF leaving = unit(line[std::min(i + 1, last)] - line[i]);
    // Clipping may have changed the number of points, so the widths are spread over those that are left.
    const uint16_t width = route.distance[i * (route.pointCount - 1) / last];
    const PointF offset = rightOf(unit(arriving + leaving)) * static_cast<float>(canvas.toPixelX(width));
    outline[i] = line[i] + offset;
    outline[outline.size() - 1 - i] = line[i] - offset;
  }
  return outline;
}

Arrows arrowsOf(uint8_t direction, Arrows first, Arrows second) {
  if (direction == 1) return first;
  return direction == 2 ? second : Arrows::None;
}

void drawArrowHead(DisplaySurface& surface, ARGB colour, PointF from, PointF to, Arrows arrows, float size) {
  const PointF along = unit(to - from) * size;
  const PointF axis = arrows == Arrows::Forward || arrows == Arrows::Backward ? along : rightOf(along);
  const PointF ahead = arrows == Arrows::Forward || arrows == Arrows::ToTheRight ? axis : axis * -1;
  const PointF middle = (from + to) * 0.5F;
  surface.fillPolygon(colour, std::array{middle + rightOf(ahead), middle + ahead * 2, middle - rightOf(ahead)});
}

}  // namespace

std::vector<PointF> toPixels(std::span<const VCAConfigPoint> normalized, const Canvas& canvas) {
  std::vector<PointF> pixels;
  for (const VCAConfigPoint point : normalized) {
    pixels.push_back(toPointF(VCDPoint{canvas.toPixelX(point.x), canvas.toPixelY(point.y)}));
  }
  return pixels;
}

void drawZoneOutline(DisplaySurface& surface, const DisplayStyle& style, ARGB colour, DisplaySurface::Points points,
                     bool wideEdge) {
  surface.drawPolygon(edgePen(style, wideEdge), points);
  surface.drawPolygon(dashPen(style, colour), points);
}

ZoneFigure ZoneFigure::of(const VCAConfigRecord& record, const PointTable& table, const Canvas& canvas,
                          const PTZPosition& view) {
  if (const auto* field = record.field()) return {.area = inView(*field, true, canvas, view)};
  if (const auto* line = record.line()) {
    return {.line = inView(*line, false, canvas, view),
            .arrows = arrowsOf(line->direction, Arrows::ToTheRight, Arrows::ToTheLeft)};
  }
  if (const auto* route = record.route()) {
    const std::vector<PointF> line = inView(*route, false, canvas, view);
    return {corridor(line, *route, canvas), line, arrowsOf(route->direction, Arrows::Forward, Arrows::Backward)};
  }
  const size_t entries = std::min<size_t>(table.areaCount, table.areas.size());
  if (!record.isPointTableReference() || record.pointTableIndex >= entries) return {};
  const PointTable::Area& entry = table.areas[record.pointTableIndex];
  if (!entry.enabled || entry.pointCount > entry.points.size()) return {};
  return {.area = toPixels(std::span(entry.points).first(entry.pointCount), canvas), .hasWideEdge = true};
}

void ZoneFigure::draw(DisplaySurface& surface, const DisplayStyle& style, ARGB colour) const {
  if (area.size() > 2) {
    surface.fillPolygon(colour & 0x40FFFFFF, area);
    drawZoneOutline(surface, style, colour, area, hasWideEdge);
  }
  if (line.size() < 2) return;
  surface.drawLines(edgePen(style, hasWideEdge), line);
  surface.drawLines(dashPen(style, colour), line);
  if (arrows == Arrows::None) return;
  for (size_t i = 1; i < line.size(); ++i) {
    drawArrowHead(surface, colour, line[i - 1], line[i], arrows, style.sizeFactor());
  }
}
