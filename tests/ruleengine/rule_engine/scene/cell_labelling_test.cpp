/*
 * Labels clusters of set cells in small maps drawn as text, then in grids of 128 x 128. A set cell
 * starts as active and is overwritten with its cluster's label, so the functions change the map
 * they are given, and a later call finds only what is still active.
 */
#include "ruleengine/rule_engine/scene/cell_labelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first row sets the number of columns, so the others must be as long.
VCDMotionMap mapOf(const std::vector<std::string>& rows) {
  VCDMotionMap map;
  map.grid = {.columns = static_cast<uint32_t>(rows[0].size()), .rows = static_cast<uint32_t>(rows.size())};
  map.grid.forEachCell([&](uint32_t x, uint32_t y) { map.cell(x, y) = rows[y][x] == '#'; });
  return map;
}

TEST(CellLabelling, FillsAClusterFromAnyCellButNotAcrossCorners) {
  VCDMotionMap map = mapOf({"#....", ".#..#", ".#...", ".###."});
  VCDRectangleT<uint32_t> box;
  // Starts at (2, 3) and climbs to (1, 1). The cell at (0, 0) touches that one only at a corner
  // and stays active.
  EXPECT_EQ(floodFillCellsBox(map, 7, 2, 3, box), 5);
  EXPECT_EQ(box, (VCDRectangleT<uint32_t>{1, 1, 3, 3}));
  EXPECT_EQ(map.cell(1, 1), 7);
  EXPECT_EQ(map.cell(0, 0), kActiveCell);
}

TEST(CellLabelling, MarksOnlyTheClustersWithinTheLimits) {
  VCDMotionMap map = mapOf({"##.###.#####"});
  VCDMotionMap marks = map;
  EXPECT_TRUE(labelCells(map, 3, 4, &marks));
  // Labels start at 2 because 1 means active. Of the clusters of 2, 3 and 5 cells only the middle
  // one is within 3 to 4, and its marks gain 128.
  EXPECT_EQ(std::vector(map.cells.begin(), map.cells.begin() + 8), (std::vector<uint8_t>{2, 2, 0, 3, 3, 3, 0, 4}));
  EXPECT_EQ(std::vector(marks.cells.begin(), marks.cells.begin() + 8),
            (std::vector<uint8_t>{1, 1, 0, 129, 129, 129, 0, 1}));

  map = mapOf({"##.#####"});
  EXPECT_FALSE(labelCells(map, 3, 4));
  EXPECT_FALSE(markSetCells(map, marks)) << "no cell is left active";
  map = mapOf({"#"});
  EXPECT_TRUE(markSetCells(map, marks));
  EXPECT_EQ(marks.cell(0, 0), kMarkedCell);
}

TEST(CellLabelling, CopesWithTheLargestGrid) {
  VCDMotionMap full = mapOf(std::vector(128, std::string(128, '#')));
  EXPECT_EQ(largestCellCluster(full), 16384);

  VCDMotionMap edges = mapOf({std::string(127, '.') + "#", "#" + std::string(127, '.')});
  EXPECT_EQ(largestCellCluster(edges), 1) << "a row's end does not touch the next row's start";

  VCDMotionMap checkers = full;
  checkers.grid.forEachCell([&](uint32_t x, uint32_t y) { checkers.cell(x, y) = (x + y) % 2 == 0; });
  EXPECT_EQ(largestCellCluster(checkers), 1);
  // Single cells use up the labels: rows 0 to 2 hold 64 each, so (123, 3) is number 253 counted
  // from 0 and gets 255. The next one starts again at 2, leaving out 0 and 1.
  EXPECT_EQ(checkers.cell(123, 3), 255);
  EXPECT_EQ(checkers.cell(125, 3), 2);
}

}  // namespace
