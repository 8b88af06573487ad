/*
 * Checks the tracer that turns a map of active cells into closed outlines, one for each connected
 * region. Small hand-drawn maps pin down frame coordinates, the flag and the refusal of oversized
 * maps. For random maps a plain flood fill works out the cells and border sides of each region,
 * and drawnSides cuts the traced contours into the same unit sides, so that both results can be
 * compared without regard to where a contour starts.
 */
#include "vcaPlugin/src/common/graphics/grid/grid_tracer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string_view>

#include "ruleengine/vcd/maps/cell_maps.h"

namespace {

// '#' is an active cell and '!' one with the flag.
VCDMotionMap mapOf(const std::vector<std::string_view>& rows) {
  VCDMotionMap map{.grid = {static_cast<uint32_t>(rows[0].size()), static_cast<uint32_t>(rows.size()), 8, 4, 100, 50}};
  map.grid.forEachCell([&](uint32_t x, uint32_t y) { map.cell(x, y) = rows[y][x] == '!' ? 0x80 : rows[y][x] == '#'; });
  return map;
}

// Sides of cells, each from one grid point to the next with its cell on the right.
using Sides = std::multiset<std::array<int, 4>>;

struct Region {
  uint32_t cells = 0;
  Sides border;
};

void flood(const VCDMotionMap& map, int x, int y, std::set<std::pair<int, int>>& seen, Region& region) {
  if (!seen.insert({x, y}).second) return;
  ++region.cells;
  // The parameters are unsigned, so a neighbour at -1 wraps to a huge number and fails the range
  // check like one past the far edge. Such a neighbour and an inactive one both make this side
  // part of the border, around holes as well.
  const auto visit = [&](uint32_t column, uint32_t row, std::array<int, 4> side) {
    if (column < map.grid.columns && row < map.grid.rows && map.cell(column, row)) {
      flood(map, column, row, seen, region);
    } else {
      region.border.insert(side);
    }
  };
  visit(x, y - 1, {x, y, x + 1, y});
  visit(x + 1, y, {x + 1, y, x + 1, y + 1});
  visit(x, y + 1, {x + 1, y + 1, x, y + 1});
  visit(x - 1, y, {x, y + 1, x, y});
}

Sides drawnSides(std::span<const GridTracerPoint> contour) {
  Sides sides;
  for (size_t i = 0; i + 1 < contour.size(); ++i) {
    // A break means that no line leads from this point to the next, as when the contour jumps to
    // another loop.
    if (contour[i].breaks) continue;
    const int endX = contour[i + 1].x;
    const int endY = contour[i + 1].y;
    // Moves one grid step at a time: from (0, 0) to (2, 0) it adds the sides (0, 0)-(1, 0) and (1,
    // 0)-(2, 0).
    for (int x = contour[i].x, y = contour[i].y; x != endX || y != endY;) {
      const int nextX = x + (endX > x) - (endX < x);
      const int nextY = y + (endY > y) - (endY < y);
      sides.insert({std::exchange(x, nextX), std::exchange(y, nextY), nextX, nextY});
    }
  }
  return sides;
}

TEST(GridTracer, OutlinesACellInFramePixels) {
  const GridTracer tracer(mapOf({"...", "..#"}));

  ASSERT_EQ(tracer.outlineCount(), 1U);
  EXPECT_EQ(tracer.outlines()[0].contour,
            (std::vector<GridTracerPoint>{{116, 54}, {124, 54}, {124, 58}, {116, 58}, {116, 54}}));
  EXPECT_EQ(tracer.bounds(), (Gdiplus::RectF{116, 54, 8, 4}));
}

TEST(GridTracer, TheFlagComesOnlyFromRunsThatStartAnOutline) {
  // The left region starts with a run that holds the flag. The region in column 3 has it only in
  // later rows, which do not count. In the right one, the flagged cell at column 7 starts an
  // outline of its own before the bottom row joins the two, so its flag stays.
  const GridTracer tracer(mapOf({"#!.#.#...",  //
                                 "...!.#.!.",  //
                                 "...!.###."}));

  ASSERT_EQ(tracer.outlineCount(), 3U);
  EXPECT_TRUE(tracer.outlineFlag(0));
  EXPECT_FALSE(tracer.outlineFlag(1));
  EXPECT_TRUE(tracer.outlineFlag(2));
}

TEST(GridTracer, ForgetsTheLastMapAndRefusesAnOversizedOne) {
  VCDMotionMap map = mapOf({"#"});
  GridTracer tracer(map);
  map.grid.rows = 129;

  tracer.trace(map);

  EXPECT_EQ(tracer.outlineCount(), 0U);
  EXPECT_FALSE(tracer.bounds());
}

TEST(GridTracer, AgreesWithAFloodFillOnRandomMaps) {
  std::mt19937 random(7);
  for (uint32_t round = 0; round < 150; ++round) {
    // Cells of one pixel at the origin make frame pixels equal to grid points, as the flood fill
    // uses them. Every 25th round takes the full width of 128 columns.
    VCDMotionMap map{.grid = {round % 25 == 0 ? 128 : 1 + round % 19, 1 + round % 13, 1, 1, 0, 0}};
    map.grid.forEachCell([&](uint32_t x, uint32_t y) { map.cell(x, y) = random() % 10 < 3 + round % 7; });
    std::set<std::pair<int, int>> seen;
    std::vector<Region> regions;
    // Regions are listed by the first cell met in this scan, and the loop below pairs them with
    // outlines by index, so the tracer has to number its outlines in the same order.
    map.grid.forEachCell([&](int x, int y) {
      if (map.cell(x, y) && !seen.contains({x, y})) flood(map, x, y, seen, regions.emplace_back());
    });

    const GridTracer tracer(map);

    ASSERT_EQ(tracer.outlineCount(), regions.size()) << round;
    for (uint32_t i = 0; i < regions.size(); ++i) {
      EXPECT_EQ(tracer.outlineCells(i), regions[i].cells) << round;
      EXPECT_EQ(drawnSides(tracer.outlinePoints(i)), regions[i].border) << round;
      EXPECT_EQ(tracer.outlinePoints(i).back(), tracer.outlinePoints(i).front()) << round;
    }
  }
}

}  // namespace
