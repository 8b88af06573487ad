#pragma once

#include <bitset>
#include <cstdint>

#include "ruleengine/vcd/maps/cell_maps.h"

class C_VCDRegionDetector;

// The cells of a map that belong to a field.
class CellMask {
 public:
  // Whether a field that tests foot points has cells; it then goes by the middle of their bottom edge.
  enum class FootPoint { Unsupported, Supported };

  // Cheap unless the grid or the field has changed. Without a field all cells belong; of a grid that is too large, or
  // whose cells have no size, none do.
  void update(const VCDMapGrid& grid, const C_VCDRegionDetector* field, FootPoint footPoint);

  bool contains(uint32_t x, uint32_t y) const { return m_cells[VCDMapGrid::cellIndex(x, y)]; }
  uint32_t count() const { return m_count; }
  // Whether that many cells are some, and a share of the mask within the limits. An upper limit that is not above the
  // lower one stands for 100.
  bool isShareWithin(uint32_t cells, uint32_t minPercent, uint32_t maxPercent) const;

 private:
  VCDMapGrid m_grid;
  const C_VCDRegionDetector* m_field = nullptr;
  uint32_t m_fieldRevision = 0;
  uint32_t m_count = 0;
  std::bitset<VCDMapGrid::kMaxCells> m_cells;
};
