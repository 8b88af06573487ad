#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/color.h"
#include "vcaPlugin/src/common/graphic_plane.h"

namespace SG {
class Builder4;
}

// The bits of a CellGrid's mode.
namespace CellGridMode {
inline constexpr uint32_t Runs = 0x1;           // fill runs of cells, instead of outlining each cell
inline constexpr uint32_t ShadeOutside = 0x2;   // fill what lies around the grid with the inactive colour
inline constexpr uint32_t DiagonalHatch = 0x4;  // instead of dots
}  // namespace CellGridMode

// Shows and edits a map of cells laid over the frame. A cell is one byte, and active unless it is 0. Whatever has the
// colour 0 is not drawn. An owner that does not attach it to a canvas calls setCanvas() before it lets it paint.
class CellGrid : public GraphicPlane {
 public:
  static constexpr uint16_t kMaxSide = 128;
  // What findRegions() writes into active cells.
  static constexpr uint8_t kInRegion = 3;
  static constexpr uint8_t kInSmallRegion = 7;

  CellGrid(Gdiplus::ARGB active, Gdiplus::ARGB inactive, Gdiplus::ARGB small) { setColors(0, active, inactive, small); }

  void paint(const Gdiplus::Rect& dirty) override;
  // Translucent colours stand in for the hatches.
  void paintWithBuilder(SG::Builder4& builder, const Gdiplus::Rect& dirty) const;
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& where) override;

  void setColors(uint32_t mode, Gdiplus::ARGB active, Gdiplus::ARGB inactive, Gdiplus::ARGB small);
  // Regions of fewer cells are marked as small. Below 2, no regions are formed and the cells keep their values.
  void setMinRegionCells(uint16_t count);
  // In frame pixels.
  void setGeometry(uint16_t originX, uint16_t originY, uint16_t cellWidth, uint16_t cellHeight);
  // Raw cells are intensities: they are never grouped, and runs show them as a blend from inactive to active.
  void setRawValues(bool raw) { m_rawValues = raw; }
  // While suppressed, setting and editing cells requests no repaint.
  void suppressRepaints(bool suppress) { m_noRepaint = suppress; }

  // Cell (c, r) is cells[r * stride + c]. The map stays the caller's, must live as long as it is in use here, and is
  // written to. False, with the old map kept, for more than kMaxSide columns or rows or too few cells.
  bool setCells(uint16_t cols, uint16_t rows, uint16_t stride, std::span<uint8_t> cells);

  // These tell whether any cell has changed between active and inactive. What lies beyond the map is ignored.
  bool setAll(uint8_t value);
  // Cells that are already as active as the value keep theirs.
  bool setSquare(uint32_t col, uint32_t row, uint8_t value, uint32_t radius);
  // Between two opposite corners. Requests no repaint.
  bool setRect(uint32_t col0, uint32_t row0, uint32_t col1, uint32_t row1, uint8_t value);

  // Groups the active cells that share a side. All of the above do so themselves.
  void findRegions();
  bool hasRegion() const { return m_hasRegion; }
  bool hasSmallRegion() const { return m_hasSmallRegion; }
  // In the order in which a reader of the rows meets the regions.
  std::span<const uint16_t> regionSizes() const { return m_regionSizes; }

  void invalidateGrid();
  // The square around a cell.
  void invalidateCells(int32_t col, int32_t row, int32_t radius);

 private:
  struct Cell {
    int32_t col;
    int32_t row;
  };
  class Surface;

  bool hasMap() const { return !m_cells.empty(); }
  size_t indexOf(Cell cell) const { return static_cast<size_t>(cell.row) * m_stride + cell.col; }
  uint8_t& at(Cell cell) const { return m_cells[indexOf(cell)]; }
  Gdiplus::Rect allCells() const { return {0, 0, m_cols, m_rows}; }
  Gdiplus::Rect cellsBetween(int64_t col0, int64_t row0, int64_t col1, int64_t row1) const;
  Gdiplus::Rect pixelsOf(const Gdiplus::Rect& cells) const;

  bool store(Cell cell, uint8_t value);
  void markRegion(Cell seed);
  void invalidateWithBorder(const Gdiplus::Rect& cells);

  void paintOn(const Surface& surface, const Gdiplus::Rect& dirty) const;
  void paintMargins(const Surface& surface, const Gdiplus::Rect& dirty) const;
  void paintBorders(const Surface& surface, Cell cell) const;
  void paintRuns(const Surface& surface, const Gdiplus::Rect& cells) const;

  Gdiplus::ARGB m_colorActive = 0;
  Gdiplus::ARGB m_colorInactive = 0;
  Gdiplus::ARGB m_colorSmall = 0;
  uint32_t m_mode = 0;
  bool m_rawValues = false;
  bool m_noRepaint = false;

  Gdiplus::Rect m_firstCell;  // in frame pixels
  uint16_t m_cols = 0;
  uint16_t m_rows = 0;
  uint16_t m_stride = 0;
  std::span<uint8_t> m_cells;
  std::vector<uint8_t> m_copy;  // to tell which cells the caller has changed

  uint16_t m_minRegionCells = 0;
  bool m_hasRegion = false;
  bool m_hasSmallRegion = false;
  std::vector<uint16_t> m_regionSizes;
  std::vector<Cell> m_region;  // the one being searched
};
