/*
 * Checks how a grid of cells groups active cells into regions, takes edits and paints itself. The
 * fixture hands the grid a byte map and attaches it to a canvas, so a change to the map shows up
 * in the target bitmap, while record captures the same painting as text. The grid works on the
 * caller's bytes directly, and several tests therefore compare the cells buffer itself after a
 * call.
 */
#include "vcaPlugin/src/common/graphics/grid/cell_grid.h"

#include <gmock/gmock.h>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"
#include "tests/support/bytes.h"
#include "tests/support/recording_builder.h"
#include "vcaPlugin/src/common/canvas.h"

namespace {

using Gdiplus::Rect;
using test::hex;

constexpr Gdiplus::ARGB kActive = 0xFFFF0000;
constexpr Gdiplus::ARGB kInactive = 0xFF0000FF;
constexpr Gdiplus::ARGB kSmall = 0xFF484848;

// 4 x 3 cells of 4 x 2 pixels from (2, 1), in rows of 5 bytes. Without a window, what is invalidated is painted at
// once.
class CellGridTest : public testing::Test {
 protected:
  CellGridTest() {
    canvas.setFrameSize(20, 9);
    canvas.attachPlane(Canvas::Plane::Display, &grid);
    canvas.setTarget(platform::WindowHandle::None, &target, nullptr);
    canvas.paint(true);
    grid.setGeometry(2, 1, 4, 2);
    grid.setCells(4, 3, 5, cells);
  }

  std::string record(const Rect& dirty) {
    test::RecordingBuilder builder;
    builder.beginGroup(true);
    grid.paintWithBuilder(builder, dirty);
    return test::RecordingBuilder::read(builder.endGroup()).toString();
  }

  // The ee bytes fill up the rows and must survive every edit; the last row goes without one, so 2
  // * 5 + 4 = 14 bytes are enough. The members are destroyed in reverse order, which lets the
  // canvas go before the grid, bitmap and bytes it was given.
  test::Bytes cells = hex("09 00 01 01 ee  00 01 01 00 ee  00 00 00 00");
  Gdiplus::Bitmap target{20, 9};
  CellGrid grid{kActive, 0, kSmall};
  Canvas canvas{nullptr, nullptr};
};

TEST_F(CellGridTest, TheFirstMapIsOutlinedAtOnceAndASmallerOneErasesIt) {
  EXPECT_EQ(test::sketch(target), R"(
....................
..#####...#########.
..#.......#...#...#.
..#...#########...#.
......#...#.........
......#...#.........
....................
....................
....................)");

  test::Bytes one{1};
  ASSERT_TRUE(grid.setCells(1, 1, 1, one));
  // The ink of a 4 x 2 cell also covers the pixels just past its right and bottom edges, hence 5 x
  // 3. A larger area would mean that lines of the old map were left behind.
  EXPECT_EQ(test::inkBounds(target), (Rect{2, 1, 5, 3}));
}

TEST_F(CellGridTest, MarksRegionsBelowTheMinimumAsSmall) {
  EXPECT_TRUE(grid.hasRegion());
  EXPECT_EQ(cells[0], 9);

  grid.setMinRegionCells(4);
  // The cell at (0, 0) touches the others only at a corner, so it is a region of its own. With one
  // cell it is below the minimum and becomes 7, while the region of four meets it and becomes 3.
  EXPECT_EQ(cells, hex("07 00 03 03 ee  00 03 03 00 ee  00 00 00 00"));
  EXPECT_THAT(grid.regionSizes(), testing::ElementsAre(1, 4));
  EXPECT_TRUE(grid.hasRegion() && grid.hasSmallRegion());

  grid.setMinRegionCells(5);
  EXPECT_FALSE(grid.hasRegion());
}

TEST_F(CellGridTest, EditsStayInsideTheMapAndTellWhetherActivityChanged) {
  // Radius 1 around column 0, row 2 reaches four cells inside the map. The one at (1, 1) is
  // already active and keeps its 1; the other three become 2. The next call finds all four active
  // and changes nothing.
  EXPECT_TRUE(grid.setSquare(0, 2, 2, 1));
  EXPECT_FALSE(grid.setSquare(0, 2, 5, 1));
  // Corners may come in either order and lie outside: this clears column 3 in rows 0 and 1.
  EXPECT_TRUE(grid.setRect(0xFFFFFFFF, 1, 3, 0, 0));
  EXPECT_FALSE(grid.setRect(9, 0, 9, 9, 1));
  EXPECT_EQ(cells, hex("09 00 01 00 ee  02 01 01 00 ee  02 02 00 00"));

  EXPECT_TRUE(grid.setSquare(1, 1, 1, 0xFFFFFFFF));
  EXPECT_FALSE(grid.setAll(4));
  EXPECT_TRUE(grid.setAll(0));
  EXPECT_EQ(cells, hex("00 00 00 00 ee  00 00 00 00 ee  00 00 00 00"));
  EXPECT_EQ(test::inkBounds(target), Rect{});
}

TEST_F(CellGridTest, RefusesAMapThatDoesNotFitItsBytes) {
  test::Bytes other(200);
  // More than 128 columns are refused even though 129 bytes would fit. Next, a row of 3 bytes
  // cannot hold 4 cells, and rows 99 bytes apart need 2 * 99 + 4 = 202 bytes of the 200.
  EXPECT_FALSE(grid.setCells(129, 1, 129, other));
  EXPECT_FALSE(grid.setCells(4, 3, 3, other));
  EXPECT_FALSE(grid.setCells(4, 3, 99, other));
  // Clearing reports a change only because the first map, with its active cells, is still in
  // place; the refused one is all zero.
  EXPECT_TRUE(grid.setAll(0));
}

TEST_F(CellGridTest, FillsRunsWithHatchesOrTranslucentColours) {
  grid.setColors(CellGridMode::Runs | CellGridMode::DiagonalHatch, kActive, 0, kSmall);
  grid.setMinRegionCells(2);

  // The hatch inks one pixel in four: 2 of the 8 in the small cell and 8 of the 32 in the large
  // region.
  EXPECT_EQ(test::countPixels(target, kSmall), 2);
  EXPECT_EQ(test::countPixels(target, kActive), 8);
  EXPECT_EQ(record({0, 0, 20, 9}),
            "group[filledRectangle(2 1 4 2){fill=3f484848} filledRectangle(10 1 8 2){fill=3fff0000} "
            "filledRectangle(6 3 8 2){fill=3fff0000}]");
  EXPECT_EQ(record({0, 8, 20, 1}), "group");
}

TEST_F(CellGridTest, BlendsRawValuesAndShadesTheOutsideInTheModeItFound) {
  cells[0] = 51;
  grid.setRawValues(true);
  grid.setColors(CellGridMode::Runs | CellGridMode::ShadeOutside, kActive, kInactive, kSmall);
  canvas.graphics()->resetClip();
  canvas.graphics()->setCompositingMode(Gdiplus::CompositingMode::SourceOver);

  grid.paint({0, 0, 20, 9});

  // A raw value of 51 is a fifth of 255, which mixes 0x33 of the active red with 0xCC of the
  // inactive blue.
  EXPECT_EQ(target.pixel(2, 1), 0xFF3300CC);
  // The five non-zero cells of 8 pixels differ from the plain inactive colour; zero cells and the
  // surroundings share it.
  EXPECT_EQ(test::countPixels(target, kInactive), 20 * 9 - 5 * 8);
  EXPECT_EQ(canvas.graphics()->compositingMode(), Gdiplus::CompositingMode::SourceOver);
}

}  // namespace
