#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/allocation.h"
#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/maps/cell_runs.h"

// The coders of the compressed map tags. A coder keeps its work arrays inside, up to 64 KB, and allocates nothing.
//
// To write, prepare() a map and then write() the same one. prepare() takes over the map's grid and gives the bytes
// that write() will take, or kUncodable for a grid beyond the limits.
//
// To read, make the coder with the grid of the tag's header and hand read() a map of the same columns and rows. It
// clears the cells first, and gives the map the coder's grid.
//
// Both directions end on a byte boundary.
class C_VCDMapCoder : public TrackedObject {
 public:
  static constexpr uint32_t kUncodable = 0xFFFFFFFF;

  virtual ~C_VCDMapCoder() = default;

  const VCDMapGrid& grid() const { return m_grid; }

 protected:
  explicit C_VCDMapCoder(const VCDMapGrid& grid) : m_grid(grid) {}

  bool isCoderOf(const VCDMapGrid& grid) const;

  VCDMapGrid m_grid;
  C_VCDCellRuns m_runs;
};

// Codes which cells are not 0; they read back as 1.
class C_VCDMotionMapCoder : public C_VCDMapCoder {
 public:
  explicit C_VCDMotionMapCoder(const VCDMapGrid& grid = {}) : C_VCDMapCoder(grid) {}

  uint32_t prepare(const VCDMotionMap& map);
  bool write(C_VCDBitWriter& writer, const VCDMotionMap& map) const;
  bool read(C_VCDBitReader& reader, VCDMotionMap& map);

 private:
  C_VCDCellRuns::GroupWidths m_groupWidths;  // even is 0 for a map without motion
};

// Codes the cells whose level is not 0, each against a prediction from its neighbours. Alarm bits are not coded.
class C_VCDBlockTrackingMapPolarCoder : public C_VCDMapCoder {
 public:
  explicit C_VCDBlockTrackingMapPolarCoder(const VCDMapGrid& grid = {}) : C_VCDMapCoder(grid) {}

  uint32_t prepare(const VCDBlockTrackingMapPolar& map);
  bool write(C_VCDBitWriter& writer, const VCDBlockTrackingMapPolar& map) const;
  bool read(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map);

 private:
  C_VCDCellRuns::GroupWidths groupWidths() const { return {m_groupWidthCode + 1, m_groupWidthCode + 1}; }
  VCDPolarCell chooseDefaultCell(const VCDBlockTrackingMapPolar& map) const;
  bool readCells(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map);

  std::array<uint8_t, VCDMapGrid::kMaxCells> m_directionResiduals{};
  std::array<uint8_t, VCDMapGrid::kMaxCells> m_levelResiduals{};
  uint32_t m_groupWidthCode = 0;  // the width minus 1; 0 for a map without flow
  VCDPolarCell m_defaultCell;     // the prediction for a cell without neighbours
};
