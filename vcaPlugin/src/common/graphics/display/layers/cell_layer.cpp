/*
 * Holds the cells of a motion map and a set of traced outlines, and draws both with GDI+ or
 * through a scene-graph builder. Replacing either one returns an area that covers the old and the
 * new content, so that what vanished is repainted too. The cell area doubles as the grid's switch:
 * while it is empty, neither paint method draws the grid.
 */
#include "vcaPlugin/src/common/graphics/display/layers/cell_layer.h"

#include <utility>
#include <vector>

#include "ruleengine/base/saturate.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"

using Gdiplus::PointF;
using Gdiplus::Rect;

CellLayer::CellLayer(const DisplayStyle& style) : m_grid(0, 0, 0) {
  constexpr Gdiplus::ARGB kSmallRegions = 0xFF484848;
  m_grid.setColors(CellGridMode::Runs, style.colour(ColorSlot::Motion), Gdiplus::kTransparent, kSmallRegions);
  // The layer's setters return what has to be repainted, so the grid need not ask for it as well.
  m_grid.suppressRepaints(true);
}

Rect CellLayer::setCells(const VCDMotionMap& map) {
  const VCDMapGrid& grid = map.grid;
  if (!grid.isWithinLimits()) return {};
  // Comes after the limit check, so a map that is too large leaves the shown one in place.
  const Rect before = clearCells();
  if (map.hasByteCells) return before;

  const auto narrow = [](uint32_t value) { return saturate<uint16_t>(value); };
  const uint16_t columns = narrow(grid.columns);
  const uint16_t rows = narrow(grid.rows);
  *m_cells = map.cells;
  m_grid.setGeometry(narrow(grid.originX), narrow(grid.originY), narrow(grid.cellWidth), narrow(grid.cellHeight));
  m_grid.setCells(columns, rows, VCDMapGrid::kMaxColumns, *m_cells);
  m_gridArea = {narrow(grid.originX), narrow(grid.originY), columns * narrow(grid.cellWidth),
                rows * narrow(grid.cellHeight)};
  return united(before, m_gridArea);
}

Rect CellLayer::clearCells() { return std::exchange(m_gridArea, {}); }

Rect CellLayer::outlinesArea() const { return m_tracer.bounds() ? areaAround(*m_tracer.bounds()) : Rect{}; }

Rect CellLayer::setOutlines(const GridTracer& tracer) {
  // Has to be taken before the assignment, which replaces the old bounds.
  const Rect before = outlinesArea();
  m_tracer = tracer;
  return united(before, outlinesArea());
}

void CellLayer::paint(GdiplusSurface& surface, const DisplayStyle& style, Canvas& canvas, const Rect& dirty) {
  if (!m_gridArea.isEmpty()) {
    m_grid.setCanvas(&canvas);
    m_grid.paint(dirty);
    m_grid.setCanvas(nullptr);
  }
  std::vector<PointF> run;
  for (const GridTracerOutline& outline : m_tracer.outlines()) {
    const Gdiplus::Pen pen = style.pen(outline.flag ? ColorSlot::Alarm : ColorSlot::Motion, 0.3F);
    for (const GridTracerPoint& point : outline.contour) {
      run.push_back({point.x, point.y});
      // A run ends at a breaking point or at the contour's last one: five points with a break at
      // the third give lines through 1 to 3 and 4 to 5. As the last point ends its run too,
      // nothing carries over into the next contour. The test compares addresses, so the loop has
      // to go by reference.
      if (!point.breaks && &point != &outline.contour.back()) continue;
      surface.drawLines(pen, run);
      run.clear();
    }
  }
}

void CellLayer::paint(BuilderSurface& surface, const Rect& frame) const {
  if (!m_gridArea.isEmpty()) m_grid.paintWithBuilder(surface.builder(), frame);
  std::vector<PointF> points;
  for (const GridTracerOutline& outline : m_tracer.outlines()) {
    points.clear();
    for (const GridTracerPoint& point : outline.contour) points.push_back({point.x, point.y});
    surface.add(surface.builder().outline(points, outline.flag ? SG::kActive : 0));
  }
}
