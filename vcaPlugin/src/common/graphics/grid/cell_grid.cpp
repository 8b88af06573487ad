/*
 * Shows a byte map that belongs to the caller as a grid, groups its active cells into regions and
 * asks the canvas to repaint. Edits pass through store(), which writes the map and m_copy alike;
 * findRegions() then rewrites the active bytes of the map as region marks, which the painting
 * reads. So a comparison of the map with m_copy has to come before the regrouping, and each edit
 * has to be followed by one.
 */
#include "vcaPlugin/src/common/graphics/grid/cell_grid.h"

#include <algorithm>
#include <utility>

#include "vcaPlugin/src/common/canvas.h"

using Gdiplus::Rect;

namespace {

constexpr uint8_t kUnvisited = 1;

template <class Visit>
void forEachCell(const Rect& cells, Visit visit) {
  for (int32_t row = cells.y; row < cells.bottom(); ++row) {
    for (int32_t col = cells.x; col < cells.right(); ++col) visit(col, row);
  }
}

}  // namespace

void CellGrid::handleMessage(uint32_t message, uintptr_t /*wParam*/, intptr_t /*lParam*/,
                             const Gdiplus::PointF& /*where*/) {
  if (m_canvas && (message == PlaneNotification::Attached || message == PlaneNotification::TargetChanged)) {
    m_graphics = m_canvas->graphics();
  }
}

void CellGrid::setColors(uint32_t mode, Gdiplus::ARGB active, Gdiplus::ARGB inactive, Gdiplus::ARGB small) {
  m_mode = mode;
  m_colorActive = active;
  m_colorInactive = inactive;
  m_colorSmall = small;
}

void CellGrid::setMinRegionCells(uint16_t count) {
  m_minRegionCells = count;
  findRegions();
  invalidateGrid();
}

void CellGrid::setGeometry(uint16_t originX, uint16_t originY, uint16_t cellWidth, uint16_t cellHeight) {
  m_firstCell = {originX, originY, cellWidth, cellHeight};
}

bool CellGrid::setCells(uint16_t cols, uint16_t rows, uint16_t stride, std::span<uint8_t> cells) {
  // The last row needs no padding up to the stride: 3 columns, 2 rows and a stride of 8 take 8 * 1
  // + 3 = 11 bytes.
  const size_t size = cols == 0 || rows == 0 ? 0 : size_t{stride} * (rows - 1) + cols;
  if (cols > kMaxSide || rows > kMaxSide || stride < cols || cells.size() < size) return false;

  const Rect oldCells = allCells();
  const bool sameShape = cols == m_cols && rows == m_rows && stride == m_stride;
  m_cols = cols;
  m_rows = rows;
  m_stride = stride;
  m_cells = cells.first(size);
  if (sameShape) {
    forEachCell(allCells(), [&](int32_t col, int32_t row) {
      const size_t index = indexOf({col, row});
      // Compares with the copy and updates it in one go. This has to happen before findRegions()
      // overwrites the bytes that the caller has set.
      if (std::exchange(m_copy[index], m_cells[index]) != m_cells[index] && !m_noRepaint) invalidateCells(col, row, 0);
    });
  } else {
    m_copy.assign(m_cells.begin(), m_cells.end());
  }
  findRegions();
  if (m_noRepaint) return true;
  if (!sameShape && !oldCells.isEmpty()) invalidateWithBorder(oldCells);
  invalidateGrid();
  return true;
}

// Tells whether the cell has flipped, not whether its byte differs: 1 over 3 gives false, 0 over 3
// gives true.
bool CellGrid::store(Cell cell, uint8_t value) {
  m_copy[indexOf(cell)] = value;
  return (std::exchange(at(cell), value) != 0) != (value != 0);
}

bool CellGrid::setAll(uint8_t value) {
  if (!hasMap()) return false;
  bool changed = false;
  forEachCell(allCells(), [&](int32_t col, int32_t row) {
    if (at({col, row}) == value) return;
    changed |= store({col, row}, value);
    if (!m_noRepaint) invalidateCells(col, row, 0);
  });
  findRegions();
  m_copy.assign(m_cells.begin(), m_cells.end());
  return changed;
}

bool CellGrid::setSquare(uint32_t col, uint32_t row, uint8_t value, uint32_t radius) {
  // Signed 64-bit sums may pass below zero without wrapping: column 1 with radius 3 spans -2 to 4,
  // which cellsBetween() cuts to 0 to 4.
  const int64_t reach = radius;
  bool changed = false;
  forEachCell(cellsBetween(col - reach, row - reach, col + reach, row + reach), [&](int32_t c, int32_t r) {
    if ((at({c, r}) != 0) != (value != 0)) changed |= store({c, r}, value);
  });
  if (!changed) return false;
  findRegions();
  if (!m_noRepaint) invalidateGrid();
  return true;
}

bool CellGrid::setRect(uint32_t col0, uint32_t row0, uint32_t col1, uint32_t row1, uint8_t value) {
  bool changed = false;
  forEachCell(cellsBetween(std::min(col0, col1), std::min(row0, row1), std::max(col0, col1), std::max(row0, row1)),
              [&](int32_t col, int32_t row) {
                changed |= store({col, row}, value);
              });
  // Needed even if no cell has flipped, as store() has put the plain value over the region marks.
  findRegions();
  return changed;
}

Rect CellGrid::cellsBetween(int64_t col0, int64_t row0, int64_t col1, int64_t row1) const {
  const auto within = [](int64_t value, int64_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, count));
  };
  const int32_t col = within(col0, m_cols);
  const int32_t row = within(row0, m_rows);
  // Both corners are included, hence the + 1. A span beyond the map comes out empty: with 10
  // columns, 12 to 15 gives column 10 and width 0.
  return {col, row, within(col1 + 1, m_cols) - col, within(row1 + 1, m_rows) - row};
}

Rect CellGrid::pixelsOf(const Rect& cells) const {
  const auto scaled = [](double count, int32_t size) { return Gdiplus::truncateCoordinate(count * size); };
  return {m_firstCell.x + scaled(cells.x, m_firstCell.width), m_firstCell.y + scaled(cells.y, m_firstCell.height),
          scaled(cells.width, m_firstCell.width), scaled(cells.height, m_firstCell.height)};
}

void CellGrid::findRegions() {
  if (m_rawValues) return;
  m_hasRegion = m_hasSmallRegion = false;
  m_regionSizes.clear();
  if (m_minRegionCells < 2) {
    forEachCell(allCells(), [&](int32_t col, int32_t row) { m_hasRegion |= at({col, row}) != 0; });
    return;
  }
  // Brings marks of an earlier search and the caller's own values to one value, so that the next
  // pass can tell the cells not yet reached.
  forEachCell(allCells(), [&](int32_t col, int32_t row) {
    if (at({col, row}) != 0) at({col, row}) = kUnvisited;
  });
  forEachCell(allCells(), [&](int32_t col, int32_t row) {
    if (at({col, row}) == kUnvisited) markRegion({col, row});
  });
}

// Spreads from the seed over shared sides. m_region is both the queue and the list of cells found,
// so a region that turns out too small can be marked again at the end.
void CellGrid::markRegion(Cell seed) {
  const auto take = [this](Cell cell) {
    if (cell.col < 0 || cell.col >= m_cols || cell.row < 0 || cell.row >= m_rows || at(cell) != kUnvisited) return;
    at(cell) = kInRegion;
    m_region.push_back(cell);
  };
  m_region.clear();
  take(seed);
  for (size_t next = 0; next < m_region.size(); ++next) {
    // A copy, not a reference: take() may make m_region grow and move its elements.
    const auto [col, row] = m_region[next];
    for (const Cell neighbour : {Cell{col + 1, row}, Cell{col - 1, row}, Cell{col, row - 1}, Cell{col, row + 1}})
      take(neighbour);
  }

  m_regionSizes.push_back(static_cast<uint16_t>(m_region.size()));
  if (m_region.size() >= m_minRegionCells) {
    m_hasRegion = true;
    return;
  }
  m_hasSmallRegion = true;
  for (const Cell cell : m_region) at(cell) = kInSmallRegion;
}

void CellGrid::invalidateGrid() { invalidateWithBorder(allCells()); }

void CellGrid::invalidateWithBorder(const Rect& cells) {
  const Rect area = pixelsOf(cells);
  // One pixel more, for the borders at the right and bottom that lie just past the cells.
  if (m_canvas) m_canvas->invalidate(area.x, area.y, area.width + 1, area.height + 1);
}

void CellGrid::invalidateCells(int32_t col, int32_t row, int32_t radius) {
  const Rect area = pixelsOf(Gdiplus::inflated({col, row, 1, 1}, std::clamp<int32_t>(radius, 0, kMaxSide)));
  if (m_canvas) m_canvas->invalidate(area.x, area.y, area.width + 2, area.height + 2);
}
