#include "vcaPlugin/src/common/graphics/display/layers/zone_polygons.h"

#include "vcaPlugin/src/common/graphics/display/layers/zone_figure.h"

namespace {

template <class Fill>
void drawPolygons(DisplaySurface& surface, const DisplayStyle& style, const Canvas& canvas,
                  std::span<const VCAConfigPolygon> polygons, Fill fill) {
  for (const VCAConfigPolygon& polygon : polygons) {
    if (polygon.pointsMinus3 > VCAConfigPolygon::kMaxPointsMinus3) continue;
    const std::vector<Gdiplus::PointF> points = toPixels(polygon.usedPoints(), canvas);
    const Gdiplus::ARGB colour = style.colour(polygon.active ? ColorSlot::ZoneActive : ColorSlot::FillInsensitive);
    fill(colour & 0xC0FFFFFF, points);
    drawZoneOutline(surface, style, colour, points);
  }
}

}  // namespace

void ZonePolygons::buildNode(BuilderSurface& surface, const DisplayStyle& style, const Canvas& canvas) {
  const auto fill = [&](Gdiplus::ARGB colour, DisplaySurface::Points points) { surface.fillPolygon(colour, points); };
  m_node = m_polygons.empty() ? SG::NodeRef()
                              : surface.group([&] { drawPolygons(surface, style, canvas, m_polygons, fill); });
}

void ZonePolygons::paint(GdiplusSurface& surface, const DisplayStyle& style, const Canvas& canvas) const {
  drawPolygons(surface, style, canvas, m_polygons, [&](Gdiplus::ARGB colour, DisplaySurface::Points points) {
    const Gdiplus::CompositingScope replacing(surface.graphics(), Gdiplus::CompositingMode::SourceCopy);
    surface.fillPolygon(colour, points);
  });
}
