#include "ruleengine/vcd/maps/polar_vectors.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace {

TEST(PolarVectors, DirectionsRunFromLeftOverUp) {
  for (uint8_t direction = 0; direction < 32; ++direction) {
    const double angle = direction * std::numbers::pi / 16;
    const auto component = [](double unit) { return static_cast<int16_t>(std::lround(-1024 * unit) >> 5); };
    const VCDMotionVector expected{component(std::cos(angle)), component(std::sin(angle))};
    EXPECT_EQ(polarToMotionVector(direction, 3), expected) << int{direction};
    EXPECT_EQ(motionVectorToPolar(expected, 12), VCDPolarCell(direction, 3));
  }
  EXPECT_EQ(polarToMotionVector(16, 1), (VCDMotionVector{8, 0}));
  EXPECT_EQ(polarToMotionVector(5, 0), VCDMotionVector());
}

TEST(PolarVectors, LevelsHaveTheirThresholdsAndDoNotWrap) {
  const struct {
    int16_t dx;
    uint16_t speedUnit;
    int level;
  } cases[] = {{0, 0, 0}, {12, 12, 1}, {13, 12, 2}, {20, 12, 2}, {21, 12, 3}, {-256, 12, 3}, {255, 5462, 1}};
  for (const auto& [dx, speedUnit, level] : cases)
    EXPECT_EQ(motionVectorToPolar({dx, 0}, speedUnit).level(), level) << dx;
}

TEST(PolarVectors, RotationUsesTheNewX) { EXPECT_EQ(rotateByDirection({10, 3}, 24), (VCDMotionVector{-12, -48})); }

TEST(PolarVectors, MapsConvertBothWays) {
  VCDBlockTrackingMapPolar polar{.grid = {2, 2, 8, 8, 0, 0}};
  polar.cell(1, 0) = {8, 1};
  polar.cell(0, 1) = {20, 2};
  VCDBlockTrackingMap vectors;
  toBlockTrackingMap(polar, vectors);
  EXPECT_EQ(vectors.dy[1], -8);

  VCDBlockTrackingMapPolar back;
  toPolarMap(vectors, back);
  polar.alarms[0] = polar.alarms[16] = 3;
  EXPECT_TRUE(back == polar);
}

}  // namespace
