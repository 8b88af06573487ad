/*
 * Works out which cells of a map's grid count for a field. update() turns a cell into a box, asks
 * the field about that box or one point of it, and stores the answers as bits along with their
 * number. That number is the whole against which isShareWithin() measures.
 */
#include "ruleengine/rule_engine/detectors/frame/cell_mask.h"

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"

namespace {

// Edges included.
VCDRectangle cellBox(const VCDMapGrid& grid, uint32_t x, uint32_t y) {
  const int64_t left = grid.originX + int64_t{x} * grid.cellWidth;
  const int64_t top = grid.originY + int64_t{y} * grid.cellHeight;
  // The last edge is inside the cell: with origin 0 and width 8, column 2 spans 16 to 23.
  return {saturate<int32_t>(left), saturate<int32_t>(top), saturate<int32_t>(left + grid.cellWidth - 1),
          saturate<int32_t>(top + grid.cellHeight - 1)};
}

int32_t middle(int64_t first, int64_t last) { return static_cast<int32_t>((first + last + 1) / 2); }

bool belongsTo(const C_VCDRegionDetector& field, const VCDRectangle& cell) {
  switch (field.options()) {
    case GeometryOption::BoundingBox: return field.isBoxTouchingArea(cell);
    case GeometryOption::BoundingBox | GeometryOption::Covering: return field.isBoxInArea(cell);
    case GeometryOption::FootPoint: return field.isPointInArea(middle(cell.x1, cell.x2), cell.y2);
    default: return field.isPointInArea(middle(cell.x1, cell.x2), middle(cell.y1, cell.y2));
  }
}

}  // namespace

void CellMask::update(const VCDMapGrid& grid, const C_VCDRegionDetector* field, FootPoint footPoint) {
  const uint32_t revision = field != nullptr ? field->revision() : 0;
  if (grid == m_grid && field == m_field && revision == m_fieldRevision) return;
  // Stored before the checks below, so that a refused grid or option leaves an empty mask, and is
  // logged once, until something changes. `footPoint` is not compared, so a mask needs the same
  // one at every call.
  m_grid = grid;
  m_field = field;
  m_fieldRevision = revision;
  m_cells.reset();
  m_count = 0;

  if (!grid.isWithinLimits() || grid.cellWidth == 0 || grid.cellHeight == 0) return;
  const uint8_t lastOption = footPoint == FootPoint::Supported ? GeometryOption::FootPoint
                                                               : GeometryOption::BoundingBox | GeometryOption::Covering;
  if (field != nullptr && field->options() > lastOption) {
    vcaLog("Unknown Filed option %u\n", field->options());
    return;
  }
  grid.forEachCell([&](uint32_t x, uint32_t y) {
    if (field != nullptr && !belongsTo(*field, cellBox(grid, x, y))) return;
    m_cells[VCDMapGrid::cellIndex(x, y)] = true;
    ++m_count;
  });
}

bool CellMask::isShareWithin(uint32_t cells, uint32_t minPercent, uint32_t maxPercent) const {
  if (maxPercent <= minPercent) maxPercent = 100;
  // Multiplied out to avoid rounding, with both limits included: 50 of 200 cells meet a minimum of
  // 25, as 5000 >= 5000.
  return cells > 0 && cells * 100 >= minPercent * m_count && cells * 100 <= maxPercent * m_count;
}
