#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/vcd/maps/cell_maps.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// Which cells of a grid are set, as runs of set and of clear cells in turn, row after row. The grid must be within
// the limits.
class C_VCDCellRuns {
 public:
  // A run travels in groups of this many bits. Runs of even and of odd index may differ in it.
  struct GroupWidths {
    uint32_t even = 0;
    uint32_t odd = 0;
  };

  template <class IsSet>
  void build(const VCDMapGrid& grid, IsSet isSet) {
    clear();
    grid.forEachCell([&](uint32_t x, uint32_t y) { addCell(isSet(x, y)); });
  }
  void clear();

  // Calls visit(x, y) in row order.
  template <class Visit>
  void forEachSetCell(const VCDMapGrid& grid, Visit visit) const {
    uint32_t cell = 0;
    for (uint32_t run = 0; run < m_runCount; ++run) {
      const uint32_t end = cell + m_runs[run] + 1;
      for (; isSetRun(run) && cell < end; ++cell) visit(cell % grid.columns, cell / grid.columns);
      cell = end;
    }
  }
  uint32_t setCellCount() const { return m_setCellCount; }

  // What the runs of even (0) or of odd (1) index take in groups of that width.
  uint32_t codedBits(uint32_t parity, uint32_t groupWidth) const;

  // The state of the first run, then the runs. Reading fails unless they cover the grid exactly.
  void write(C_VCDBitWriter& writer, GroupWidths widths) const;
  bool read(C_VCDBitReader& reader, const VCDMapGrid& grid, GroupWidths widths);

 private:
  bool isSetRun(uint32_t run) const { return m_startsSet == (run % 2 == 0); }
  void addCell(bool isSet);

  std::array<uint16_t, VCDMapGrid::kMaxCells> m_runs{};  // cells minus 1
  uint32_t m_runCount = 0;
  uint32_t m_setCellCount = 0;
  bool m_startsSet = false;
};
