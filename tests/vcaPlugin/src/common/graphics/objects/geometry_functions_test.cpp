/*
 * Checks the distance, crossing and intersection helpers against small cases worked out by hand,
 * with each distance case run through three functions to show where they differ.
 */
#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"

#include <gtest/gtest.h>

namespace {

using Gdiplus::PointF;

TEST(GeometryFunctions, DistancesFromASegmentKeepTheirToleranceAndTruncation) {
  struct Case {
    PointF p, a, b;
    int32_t whole, precise, withSide;
  };
  // The fourth point lies 5.5 past the end: segmentDistance still accepts it, while
  // segmentDistanceF calls it far away. signedLineDistance ignores the ends, so 106, 0 is on the
  // line, at 0. From 0, 30 the distance is (40 * 30 - 30 * 0) / 50 = 24.
  for (const Case& c :
       {Case{{50, 3}, {0, 0}, {100, 0}, 3, 3, 3}, Case{{104, -2}, {0, 0}, {100, 0}, 2, 2, -2},
        Case{{106, 0}, {0, 0}, {100, 0}, kFarAway, kFarAway, 0}, Case{{105.5F, 1}, {0, 0}, {100, 0}, 1, kFarAway, 1},
        Case{{3, 50}, {0, 100}, {0, 0}, 3, 3, 3}, Case{{0, 30}, {0, 0}, {40, 30}, 24, 24, 24},
        Case{{1, 2}, {0, 0}, {0.5F, 0}, kFarAway, 2, 2}, Case{{1, 2}, {0, 0}, {0, 0}, kFarAway, kFarAway, 0}}) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << " to " << c.b.x);
    EXPECT_EQ(segmentDistance(c.p, c.a, c.b), c.whole);
    EXPECT_EQ(segmentDistanceF(c.p, c.a, c.b), c.precise);
    EXPECT_EQ(signedLineDistance(c.p, c.a, c.b), c.withSide);
  }
}

TEST(GeometryFunctions, EndsOfSegmentsDoNotCount) {
  EXPECT_TRUE(segmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
  EXPECT_FALSE(segmentsCross({0, 0}, {10, 0}, {10, 0}, {20, 5}));
  EXPECT_FALSE(segmentsCross({0, 0}, {4, 4}, {0, 10}, {10, 0}));
  EXPECT_TRUE(isOnSegment({5, 0}, {0, 0}, {10, 0}));
  for (const PointF p : {PointF{0, 0}, PointF{10, 0}, PointF{-5, 0}, PointF{5, 1}}) {
    EXPECT_FALSE(isOnSegment(p, {0, 0}, {10, 0}));
  }
}

TEST(GeometryFunctions, LinesMeetUnlessParallel) {
  PointF out;
  // The lines y = 2x and y = 9 - x meet at 3, 6, beyond all four given points; the parallel pair
  // then has to leave out as it was.
  EXPECT_TRUE(lineIntersection({1, 2}, {2, 4}, {0, 9}, {1, 8}, out));
  EXPECT_FALSE(lineIntersection({0, 0}, {1, 1}, {0, 5}, {2, 7}, out));
  EXPECT_EQ(out, (PointF{3, 6}));
}

}  // namespace
