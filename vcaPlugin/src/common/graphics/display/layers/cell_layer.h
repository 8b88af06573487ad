#pragma once

#include <memory>

#include "ruleengine/vcd/maps/cell_maps.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"
#include "vcaPlugin/src/common/graphics/grid/cell_grid.h"
#include "vcaPlugin/src/common/graphics/grid/grid_tracer.h"

// The cells that show motion: hatched, and as traced outlines.
class CellLayer {
 public:
  explicit CellLayer(const DisplayStyle& style);

  // These give the area that has to be repainted. A map with byte cells is not shown, and ends the one that was.
  Gdiplus::Rect setCells(const VCDMotionMap& map);
  Gdiplus::Rect clearCells();
  Gdiplus::Rect setOutlines(const GridTracer& tracer);
  Gdiplus::Rect clearOutlines() { return setOutlines({}); }

  void paint(GdiplusSurface& surface, const DisplayStyle& style, Canvas& canvas, const Gdiplus::Rect& dirty);
  void paint(BuilderSurface& surface, const Gdiplus::Rect& frame) const;

 private:
  Gdiplus::Rect outlinesArea() const;

  std::unique_ptr<VCDMapPlane<uint8_t>> m_cells = std::make_unique<VCDMapPlane<uint8_t>>();
  CellGrid m_grid;
  Gdiplus::Rect m_gridArea;  // empty while the grid is not in use
  GridTracer m_tracer;
};
