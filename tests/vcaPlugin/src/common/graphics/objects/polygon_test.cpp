/*
 * Checks how GO_Polygon stores vertices, reports its bounds and hits, moves and draws itself. The
 * fixture adds one polygon to the shared editing fixture, which supplies the frame, the target and
 * the editor. Stored positions reach 32768 at the far edge of the frame, which is 640 by 360
 * pixels unless a test sets another size.
 */
#include "tests/support/bitmaps.h"
#include "tests/vcaPlugin/src/common/graphics/objects/editing_fixture.h"
#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::Rect;
using test::pixelsOf;
using test::storedOf;
using test::Vertices;
using State = GraphicObject::State;

class Polygon : public test::EditingTest {
 protected:
  static constexpr Gdiplus::ARGB kColor = 0xFF80FF20;
  GO_Polygon polygon{kColor, true};
};

// Each colour byte is scaled on its own and keeps its low eight bits: for Hover FF becomes 17E and
// so 7E, for Selected 80 becomes 100 and so 00.
TEST_F(Polygon, StatesBrightenTheColourAndWrap) {
  polygon.setState(State::Hover);
  EXPECT_EQ(polygon.currentColor(), 0xFFC07E30);
  polygon.setState(State::Selected);
  EXPECT_EQ(polygon.currentColor(), 0xFF00FE40);
}

TEST_F(Polygon, DropsRepeatedVerticesAndRefusesTooMany) {
  polygon.setEditor(this);
  EXPECT_EQ(polygon.centroid(), PointF{});

  ASSERT_TRUE(
      polygon.setVerticesXY(std::vector<uint32_t>{0, 8192, 8192, 8192, 0}, std::vector<uint32_t>{0, 0, 0, 8192, 0}));
  EXPECT_FALSE(polygon.setVertices(std::vector<NormalizedPoint>(17)));
  EXPECT_FALSE(polygon.setPixelVertices(Vertices(17)));

  // Of the two vertices at 0, 0 the later one stays. 8192 is a quarter of 32768, so it gives 160
  // of 640 and 90 of 360 pixels. The refused sets of 17 have changed nothing.
  EXPECT_EQ(pixelsOf(polygon), (Vertices{{160, 0}, {160, 90}, {0, 0}}));
  EXPECT_EQ(polygon.centroid(), (PointF{320.0F / 3, 30}));
}

// The host's standard streams are the host's own.
TEST_F(Polygon, WithoutACanvasItHasNoPixelsAndWritesNothingToTheHostsStreams) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  polygon.setVertices(std::vector<NormalizedPoint>{{0, 0}, {9, 9}});
  // Both captures have ended before the first comparison, so a failure report is not swallowed by
  // them.
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(errors, "");
  EXPECT_TRUE(polygon.pixelVertices().empty());
}

TEST_F(Polygon, BoundsAllowForThePenAndGrowWithTheFrame) {
  frame.setFrameSize(704, 576);
  GO_Polygon line(kColor, false);

  // The margin is 18 pixels around a lone vertex, 12 around the polygon's triangle (100 - 12 = 88,
  // 100 + 24 = 124) and 20 around the line's.
  show(polygon, {{100, 50}});
  EXPECT_EQ(polygon.bounds(), (Rect{82, 32, 36, 36}));
  show(polygon, {{100, 50}, {200, 50}, {100, 90}});
  EXPECT_EQ(polygon.bounds(), (Rect{88, 38, 124, 64}));
  show(line, {{100, 50}, {200, 50}, {100, 90}});
  EXPECT_EQ(line.bounds(), (Rect{80, 30, 140, 80}));
}

TEST_F(Polygon, HitTestFavoursVerticesAndCountsTheInside) {
  struct Case {
    PointF p;
    int32_t distance;
    uint32_t hits;
  };
  show(polygon, {{100, 100}, {300, 100}, {100, 250}});
  // The first point is 6.4 outside the slanted edge, cut to 6. Beside a corner the value is
  // negative and so ranks before the edges; at 150, 140 it is 4, although the nearest edge is 40
  // away.
  for (const Case& c : {Case{{204, 180}, 6, 0}, Case{{97, 100}, -2, 0}, Case{{150, 140}, 4, 1}, Case{{200, 102}, 2, 1},
                        Case{{50, 100}, kFarAway, 0}}) {
    uint32_t hits = 0;
    EXPECT_EQ(polygon.hitTest(c.p, hits), c.distance) << c.p.x;
    EXPECT_EQ(hits, c.hits) << c.p.x;
  }
}

TEST_F(Polygon, MovesAsFarAsTheFrameAllowsAndLeavesNoTrace) {
  show(polygon, {{20, 300}, {80, 300}, {20, 345}});

  // There are 20 pixels free on the left and 15 below, so the move shrinks to -20, 15 and the
  // shape is kept.
  polygon.moveBy(-50, 100);

  EXPECT_EQ(pixelsOf(polygon), (Vertices{{0, 315}, {60, 315}, {0, 360}}));
  EXPECT_EQ(storedOf(polygon)[2], (NormalizedPoint{0, 32768}));
  EXPECT_TRUE(pictureIsCurrent());
}

TEST_F(Polygon, DrawsTheSameLookOnBothRoads) {
  frame.setFrameSize(176, 144);
  polygon.look() = {.filled = true, .dashed = true, .dashCount = 7};
  polygon.setState(State::Selected);
  show(polygon, {{10, 10}, {50, 10}, {50, 40}});

  EXPECT_EQ(target.pixel(160, 40), 0x5080FF20U);
  EXPECT_GT(test::countPixels(target, kColor), 50);
  EXPECT_GT(test::countPixels(target, 0xFFFFFFFF), 50);
  // The state shows in the strokes, not in their colour: white lies under the dashed stroke of
  // plain kColor and shows through its gaps. The outline closes by repeating its first point.
  EXPECT_EQ(record(polygon).toString(),
            "group[polygon(10,10 50,10 50,40){fill=5080ff20} "
            "polyline(10,10 50,10 50,40 10,10){stroke=fff0f0f0 width=0.6} "
            "polyline(10,10 50,10 50,40 10,10){stroke=ffffffff width=0.9} "
            "polyline(10,10 50,10 50,40 10,10){stroke=ff80ff20 width=0.9 dash=5,5}]");
}

}  // namespace
