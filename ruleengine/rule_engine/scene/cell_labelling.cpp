#include "ruleengine/rule_engine/scene/cell_labelling.h"

#include <algorithm>
#include <array>

#include "ruleengine/base/log.h"

namespace {

constexpr uint8_t kFirstLabel = 2;

// Calls visit(x, y) for every cell that it labels.
template <class Visit>
uint16_t fill(VCDMotionMap& map, uint8_t label, uint32_t startX, uint32_t startY, Visit visit) {
  const uint32_t columns = std::min(map.grid.columns, VCDMapGrid::kMaxColumns);
  const uint32_t rows = std::min(map.grid.rows, VCDMapGrid::kMaxRows);
  if (startX >= columns || startY >= rows || label == kActiveCell) return 0;

  // A cell is labelled as it enters, so it enters only once.
  std::array<uint16_t, VCDMapGrid::kMaxCells> cluster;
  uint16_t size = 0;
  const auto take = [&](uint32_t x, uint32_t y) {
    map.cell(x, y) = label;
    cluster[size++] = static_cast<uint16_t>(VCDMapGrid::cellIndex(x, y));
    visit(x, y);
  };
  // A step off the top or the left edge wraps around and fails the same test.
  const auto takeIfActive = [&](uint32_t x, uint32_t y) {
    if (x < columns && y < rows && map.cell(x, y) == kActiveCell) take(x, y);
  };

  take(startX, startY);
  for (uint16_t done = 0; done < size; ++done) {
    const uint32_t x = cluster[done] % VCDMapGrid::kMaxColumns;
    const uint32_t y = cluster[done] / VCDMapGrid::kMaxColumns;
    takeIfActive(x - 1, y);
    takeIfActive(x, y - 1);
    takeIfActive(x, y + 1);
    takeIfActive(x + 1, y);
  }
  return size;
}

// Calls visit(size, x, y) with the first cell of each cluster.
template <class Visit>
void labelClusters(VCDMotionMap& map, Visit visit) {
  uint8_t label = kFirstLabel;
  map.grid.forEachCell([&](uint32_t x, uint32_t y) {
    if (map.cell(x, y) != kActiveCell) return;
    visit(floodFillCells(map, label, x, y), x, y);
    if (++label == 0) {
      vcaLogString("label wrap detected\n");
      label = kFirstLabel;
    }
  });
}

}  // namespace

uint16_t floodFillCells(VCDMotionMap& map, uint8_t label, uint32_t x, uint32_t y) {
  return fill(map, label, x, y, [](uint32_t /*column*/, uint32_t /*row*/) {});
}

uint16_t floodFillCellsBox(VCDMotionMap& map, uint8_t label, uint32_t x, uint32_t y, VCDRectangleT<uint32_t>& box) {
  box = {x, y, x, y};
  return fill(map, label, x, y, [&box](uint32_t column, uint32_t row) {
    box = {std::min(box.x1, column), std::min(box.y1, row), std::max(box.x2, column), std::max(box.y2, row)};
  });
}

bool labelCells(VCDMotionMap& map, uint16_t minSize, uint16_t maxSize, VCDMotionMap* marks) {
  bool found = false;
  labelClusters(map, [&](uint16_t size, uint32_t x, uint32_t y) {
    if (size < minSize || size > maxSize) return;
    found = true;
    if (marks) floodFillCells(*marks, kMarkedCell, x, y);
  });
  return found;
}

bool markSetCells(VCDMotionMap& map, VCDMotionMap& marks) {
  bool found = false;
  map.grid.forEachCell([&](uint32_t x, uint32_t y) {
    if (map.cell(x, y) != kActiveCell) return;
    map.cell(x, y) = marks.cell(x, y) = kMarkedCell;
    found = true;
  });
  return found;
}

uint16_t largestCellCluster(VCDMotionMap& map) {
  uint16_t largest = 0;
  labelClusters(map, [&largest](uint16_t size, uint32_t /*x*/, uint32_t /*y*/) { largest = std::max(largest, size); });
  return largest;
}
