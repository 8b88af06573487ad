/*
 * Checks the geometry a shape derives from its points, the limits on points and coordinates, and
 * the arrow drawn for a shape outside the frame. Shapes are built either by the polygonShape
 * helper or step by step with a start, added points and a close. The last two tests cover the
 * array behind the box list, which keeps its first entries inline and the rest on the heap.
 */
#include "ruleengine/vcd/shape/shape.h"

#include <gmock/gmock.h>

#include "ruleengine/vcd/shape/fire_detection_info.h"
#include "tests/support/stream_builder.h"

namespace {

using test::polygonShape;

TEST(Shape, PolygonHasItsAreaAndCentroidWhereverItLiesAndHoweverItTurns) {
  struct Case {
    std::vector<VCDPoint> corners;
    int32_t area;
    VCDPoint centroid;
    VCDPoint base;
  };
  // Fractions are cut toward zero: a doubled area of 9 gives 4, and a centroid at -10922.33 gives
  // -10922. The last triangle has the doubled area 65534 * 65534 = 4294705156, which needs more
  // than 31 bits although its half still fits int32_t.
  const Case kCases[] = {
      {{{0, 0}, {10, 0}, {0, 10}}, 50, {3, 3}, {5, 10}},
      {{{0, 0}, {0, 10}, {10, 0}}, 50, {3, 3}, {5, 10}},
      {{{600, 300}, {604, 300}, {600, 304}}, 8, {601, 301}, {602, 304}},
      {{{600, 300}, {603, 300}, {600, 303}}, 4, {601, 301}, {601, 303}},  // the doubled area is odd
      {{{-9, -9}, {-3, -9}, {-3, -1}, {-9, -1}}, 48, {-6, -5}, {-6, -1}},
      {{{-32767, -32767}, {32767, -32767}, {-32767, 32767}}, 2147352578, {-10922, -10922}, {0, 32767}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.area);
    const C_VCDShape shape = polygonShape(c.corners);
    EXPECT_EQ(shape.area(), c.area);
    EXPECT_EQ(shape.centroid(), c.centroid);
    EXPECT_EQ(shape.basePoint(), c.base);
    EXPECT_TRUE(shape.isValid());
  }
}

TEST(Shape, IsNotValidWhenEmptyFlatOrBeyondTheCodableRange) {
  EXPECT_FALSE(C_VCDShape().isValid());
  EXPECT_FALSE(polygonShape({{0, 0}, {5, 5}, {9, 9}}).isValid());
  // -32768 is one step past the range, whose lowest coordinate is -32767.
  EXPECT_FALSE(polygonShape({{-32768, 0}, {0, 0}, {0, 9}}).isValid());
  // Differences between these corners do not fit 32 bits, so the shape has to cope with them
  // without a wrapped result looking valid.
  EXPECT_FALSE(polygonShape({{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {0, INT32_MAX}}).isValid());

  C_VCDShape shape;
  shape.startPolygon(0, 0);
  shape.addPoint(5, 0);
  // A start and one more point are too few to close.
  EXPECT_FALSE(shape.closePolygon());
  EXPECT_FALSE(shape.isValid());
}

TEST(Shape, RefusesThe101stPoint) {
  C_VCDShape shape;
  shape.startPolygon(5, 5);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(shape.addPointDelta(1, 2));
  // The refused point (0, 0) must not stretch the box, which still begins at 5. Closing fails too,
  // as it would need one more point.
  EXPECT_FALSE(shape.addPoint(0, 0));
  EXPECT_FALSE(shape.closePolygon());
  EXPECT_EQ(shape.box(), (VCDRectangle{5, 5, 105, 205}));
  // Index 100 is one past the last point and gives the first one, (5 + 1, 5 + 2).
  EXPECT_EQ(shape.point(100), (VCDPoint{6, 7}));
}

TEST(Shape, MomentsFitOnlyForSmallShapes) {
  EXPECT_TRUE(polygonShape({{0, 0}, {1024, 0}, {0, 1024}}).momentsFit());
  EXPECT_FALSE(polygonShape({{0, 0}, {1024, 0}, {0, 2048}}).momentsFit());
}

TEST(Shape, ArrowAtTheBorderPointsAtAShapeOutsideTheFrame) {
  std::array<float, 16> arrow{};
  const C_VCDShape right = polygonShape({{700, 110}, {720, 110}, {720, 130}, {700, 130}});
  ASSERT_TRUE(right.intersectBoxBorder(0, 640, 0, 240, arrow));
  // Eight x, y pairs form a closed outline that starts and ends at the tip. The tip lies one pixel
  // inside the border, the head is 12 long and 10 wide, and the shaft is 4 wide.
  const std::array<float, 16> expected = {639, 120, 627, 125, 627, 122, 620, 122,
                                          620, 118, 627, 118, 627, 115, 639, 120};
  EXPECT_THAT(arrow, testing::Pointwise(testing::FloatNear(1e-3f), expected));

  // The line from the frame's middle (320, 120) to the shape's middle (-320, -120) crosses the
  // corner (0, 0). One pixel inward along it is (640, 240) / 683.5, about (0.94, 0.35).
  const C_VCDShape beyondCorner = polygonShape({{-330, -130}, {-310, -130}, {-310, -110}, {-330, -110}});
  ASSERT_TRUE(beyondCorner.intersectBoxBorder(0, 640, 0, 240, arrow));
  EXPECT_NEAR(arrow[0], 0.94, 0.01);
  EXPECT_NEAR(arrow[1], 0.35, 0.01);

  EXPECT_FALSE(right.intersectBoxBorder(0, 700, 0, 240, arrow)) << "touching counts as visible";
}

TEST(BoxList, GrowsBeyondItsInlineEntriesAndClampsIndexes) {
  VCDBoxList list;
  // Reading an empty list by index is allowed and gives a zero entry.
  EXPECT_EQ(list[7].x1, 0);
  list.resize(20);
  for (uint16_t i = 0; i < 20; ++i) list[i].x1 = i;

  const VCDBoxList copy = list;
  // Even a smaller size gets new heap entries: the first 16 values survive, entry 16 starts again
  // at zero. The copy owns its entries and keeps the old value; its index 25 is clamped to 19.
  list.resize(18);
  EXPECT_EQ(list[15].x1, 15);
  EXPECT_EQ(list[16].x1, 0);
  EXPECT_EQ(copy[16].x1, 16);
  EXPECT_EQ(copy[25].x1, 19);
}

TEST(BoxList, EndsAfterItsInlineEntriesWhenTheHeapIsExhausted) {
  struct Unallocatable {
    // The noexcept form may return null, and the new expression then yields null without
    // constructing anything. Resizing to 3 therefore ends at the 2 inline entries, and index 2 is
    // clamped to 1.
    static void* operator new[](size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete[](void*) {}
  };
  C_DynStaticArray<Unallocatable, 2> list;
  EXPECT_FALSE(list.resize(3));
  EXPECT_EQ(list.size(), 2U);
  EXPECT_EQ(&list[2], &list[1]);
}

}  // namespace
