#include "ruleengine/vcd/ptz/homo_transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using geometry::Point2f;
using geometry::Point2i;
using Pixels = std::vector<Point2f>;

constexpr PTZPosition kHome{0, 0, 100};

// In a 640 x 360 picture: (160, 90), (480, 90), (480, 270), (160, 270).
const std::vector<Point2i> kBox{{8192, 8192}, {24576, 8192}, {24576, 24576}, {8192, 24576}};

Pixels mapped(const PTZPosition& view, const std::vector<Point2i>& figure, bool closed = true) {
  HomoTransform transform;
  transform.compute(640, 360, kHome, view);
  Pixels pixels(64);
  int32_t count = -1;
  transform.mapPoints(figure, pixels, count, closed);
  pixels.resize(count);
  return pixels;
}

// With f = 640, a point at (dx, dy) from the centre goes, for a pan p, to
// f (dx cos p + f sin p, dy) / (f cos p - dx sin p), and for a tilt t to f (dx, dy cos t - f sin t) / (dy sin t + f cos
// t).
TEST(HomoTransform, MapsAPolygonAfterPanTiltAndZoom) {
  EXPECT_EQ(mapped(kHome, kBox), (Pixels{{160, 90}, {480, 90}, {480, 270}, {160, 270}}));
  EXPECT_EQ(mapped({0, 0, 200}, kBox), (Pixels{{0, 0}, {640, 0}, {640, 360}, {0, 360}}));
  EXPECT_EQ(mapped({1000, 0, 100}, kBox), (Pixels{{275, 92}, {605, 84}, {605, 276}, {275, 268}}));
  EXPECT_EQ(mapped({0, 1000, 100}, kBox), (Pixels{{153, -28}, {487, -28}, {479, 158}, {161, 158}}));
}

TEST(HomoTransform, ClipsAtTheMargin) {
  // Zoomed by 3 the box spans x -160..800 and y -90..450.
  EXPECT_EQ(mapped({0, 0, 300}, kBox), (Pixels{{-100, -90}, {740, -90}, {740, 450}, {-100, 450}}));
  EXPECT_EQ(mapped({0, 0, 300}, {{16384, 16384}, {0, 16384}}, false), (Pixels{{320, 180}, {-100, 180}}));
  EXPECT_EQ(mapped({7000, 0, 100}, kBox), Pixels{});
  EXPECT_EQ(mapped(kHome, {{0, 0}, {0, 0}, {8192, 0}, {0, 0}}), Pixels{});
}

TEST(HomoTransform, APointSurvivesTheWayThereAndBack) {
  constexpr PTZPosition kFrom{35000, 2000, 150};
  constexpr PTZPosition kTo{500, 2700, 120};
  HomoTransform transform;
  float x = 100;
  float y = 250;
  ASSERT_TRUE(transform.compute(640, 360, kFrom, kTo) && transform.mapPoint(x, y));
  EXPECT_GT(std::abs(x - 100), 50);
  ASSERT_TRUE(transform.compute(640, 360, kTo, kFrom) && transform.mapPoint(x, y));
  EXPECT_NEAR(x, 100, 0.01);
  EXPECT_NEAR(y, 250, 0.01);
}

TEST(HomoTransform, RefusesWhatItCannotMap) {
  HomoTransform transform;
  EXPECT_FALSE(transform.compute(640, 360, kHome, {9100, 0, 100}));
  EXPECT_FALSE(transform.compute(640, 360, {0, 0, 0}, kHome));
  EXPECT_FALSE(transform.compute(0, 360, kHome, kHome));

  // Every spike outside the window turns one point into two.
  std::vector<Point2i> comb;
  for (int32_t i = 0; i < 32; ++i) comb.push_back({i * 1000, i % 2 == 0 ? 16384 : -32768});
  EXPECT_EQ(mapped(kHome, comb).size(), 32U);
  comb.push_back({0, 0});
  EXPECT_EQ(mapped(kHome, comb), Pixels{});

  EXPECT_LE(mapped({8999, 0, 65535}, {{INT32_MAX, INT32_MIN}, {16384, 0}, {INT32_MIN, 5}}).size(), 32U);
}

TEST(HomoTransformArea, OnlyScalesWithoutAKnownPosition) {
  const std::array<int32_t, 3> xs{16384, 51, 32768};
  const std::array<int32_t, 3> ys{0, 16384, 32768};
  std::array<int32_t, 3> outX{};
  std::array<int32_t, 3> outY{};
  HomoTransformArea area;
  area.shapeKind = HomoTransformArea::kClosedPolygon;
  area.inX = xs;
  area.inY = ys;
  area.outX = outX;
  area.outY = outY;

  EXPECT_FALSE(area.transformArea(640, 360, kHome));
  EXPECT_EQ(area.outCount, 3);
  EXPECT_EQ(outX, (std::array{320, 0, 640}));

  area.source = kHome;
  EXPECT_TRUE(area.transformArea(640, 360, {0, 0, 50}));
  EXPECT_EQ(outY, (std::array{90, 180, 270}));
}

}  // namespace
