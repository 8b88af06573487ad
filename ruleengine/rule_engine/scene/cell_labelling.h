#pragma once

#include <cstdint>

#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/shape/geometry.h"

// Finds the 4-connected clusters of a map's active cells by overwriting them with labels, 2 to 255 and round again.
// Nothing allocates, and no cell outside the map's grid is looked at.

inline constexpr uint8_t kActiveCell = 1;
inline constexpr uint8_t kMarkedCell = 129;

inline uint8_t* cellData(VCDMotionMap& map) { return map.cells.data(); }

// Labels the cell, whatever it holds, and the active cells connected to it, and gives their number. Gives 0 for a cell
// outside the grid and for kActiveCell as the label.
uint16_t floodFillCells(VCDMotionMap& map, uint8_t label, uint32_t x, uint32_t y);
// Also gives the columns and rows that the cluster spans, edges included.
uint16_t floodFillCellsBox(VCDMotionMap& map, uint8_t label, uint32_t x, uint32_t y, VCDRectangleT<uint32_t>& box);

// Labels every cluster and tells whether one has a size within the limits. Those that have become kMarkedCell in
// `marks`, a copy of the map from before the call.
bool labelCells(VCDMotionMap& map, uint16_t minSize, uint16_t maxSize, VCDMotionMap* marks = nullptr);
// Every active cell becomes kMarkedCell in both maps. False when there is none.
bool markSetCells(VCDMotionMap& map, VCDMotionMap& marks);
// Labels every cluster and gives the largest size.
uint16_t largestCellCluster(VCDMotionMap& map);
