#include "ruleengine/rule_engine/scene/camera_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t kInfinite = C_VCDCameraModel::kInfiniteScale;

C_VCDCameraModel cameraAt(float height, float tilt, float roll = 0) {
  C_VCDCameraModel camera;
  camera.setPose(height, tilt, roll);
  return camera;
}

TEST(CameraModel, LooksStraightDownAtFirst) {
  const C_VCDCameraModel camera;
  for (const int32_t at : {0, 100, 600}) {
    EXPECT_EQ(camera.getPixelScaleX(at, at), 6553U);
    EXPECT_EQ(camera.getPixelScaleY(at, at), 6553U);
    EXPECT_EQ(camera.getHeightScale(at, at), 6553U);
  }
  EXPECT_EQ(camera.areaScaleTimes(0, 0, 3), 25U * 25 * 3);
}

// The steepest tilt needs more than 32 bits on the way.
TEST(CameraModel, TheScaleAcrossTheViewIsThatOfAPinhole) {
  for (const float tilt : {10.F, 30.F, 60.F, 89.F}) {
    const C_VCDCameraModel camera = cameraAt(4, tilt);
    for (const int32_t row : {100, 180, 350}) {
      const double angle = tilt * M_PI / 180;
      const double metresPerPixel = 4 / (1000 * std::sin(angle) + (row - 180) * std::cos(angle));
      EXPECT_NEAR(camera.getPixelScaleX(320, row) / 65536.0, metresPerPixel, metresPerPixel * 0.03)
          << tilt << " " << row;
    }
  }
  EXPECT_NEAR(cameraAt(4, 89).getPixelScaleY(320, 180), 262, 2);
  EXPECT_NEAR(cameraAt(4, 30).getPixelScaleY(320, 180), 1048, 20);
  EXPECT_NEAR(cameraAt(4, 10).getPixelScaleY(320, 180), 8694, 200);
}

TEST(CameraModel, TheHorizonAndTheSkyHaveNoScale) {
  const struct {
    float tilt;
    int32_t horizon;
  } kCases[] = {{30, -397}, {10, 4}};
  for (const auto& c : kCases) {
    const C_VCDCameraModel camera = cameraAt(4, c.tilt);
    EXPECT_NE(camera.getPixelScaleY(0, c.horizon + 100), kInfinite);
    for (const int32_t row : {c.horizon, c.horizon - 50}) {
      EXPECT_EQ(camera.getPixelScaleY(0, row), kInfinite) << c.tilt;
      EXPECT_EQ(camera.getPixelScaleX(0, row), kInfinite) << c.tilt;
    }
  }
}

TEST(CameraModel, SurvivesPosesThatMakeNoSense) {
  EXPECT_EQ(cameraAt(5000, 90).getPixelScaleY(1, 1), kInfinite) << "a unit is less than a pixel";
  EXPECT_EQ(cameraAt(1, 45).distance(), 50);
  EXPECT_EQ(cameraAt(4, 0.5F).distance(), 50);
}

}  // namespace
