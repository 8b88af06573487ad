/*
 * Compares the camera model's scales with pinhole geometry worked out in floating point. Scales
 * are metres per pixel times 65536, with a special value where the view does not meet the ground.
 * Most cameras get only a height and a tilt; the frame size tests then change the frame around an
 * unchanged pose and look at the same point of the scene again.
 */
#include "ruleengine/rule_engine/scene/camera_model.h"

#include <gtest/gtest.h>

#include <array>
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
    // A tenth of a metre per pixel: 65536 / 10, rounded down.
    EXPECT_EQ(camera.getPixelScaleX(at, at), 6553U);
    EXPECT_EQ(camera.getPixelScaleY(at, at), 6553U);
    EXPECT_EQ(camera.getHeightScale(at, at), 6553U);
  }
  // The scales are cut to 8 fractional bits before they are multiplied: 6553 / 256 gives 25.
  EXPECT_EQ(camera.areaScaleTimes(0, 0, 3), 25U * 25 * 3);
}

// The steepest tilt needs more than 32 bits on the way.
TEST(CameraModel, TheScaleAcrossTheViewIsThatOfAPinhole) {
  for (const float tilt : {10.F, 30.F, 60.F, 89.F}) {
    const C_VCDCameraModel camera = cameraAt(4, tilt);
    for (const int32_t row : {100, 180, 350}) {
      const double angle = tilt * M_PI / 180;
      // The focal length is 1000 pixels and the middle row is 180. For a tilt of 30 degrees that
      // row gives 4 / (1000 * 0.5) = 0.008 metres per pixel.
      const double metresPerPixel = 4 / (1000 * std::sin(angle) + (row - 180) * std::cos(angle));
      EXPECT_NEAR(camera.getPixelScaleX(320, row) / 65536.0, metresPerPixel, metresPerPixel * 0.03)
          << tilt << " " << row;
    }
  }
  // Along the view the sine counts twice: at 30 degrees 4 / (1000 * 0.25) is 0.016 metres, or 1048
  // in units of 1 / 65536.
  EXPECT_NEAR(cameraAt(4, 89).getPixelScaleY(320, 180), 262, 2);
  EXPECT_NEAR(cameraAt(4, 30).getPixelScaleY(320, 180), 1048, 20);
  EXPECT_NEAR(cameraAt(4, 10).getPixelScaleY(320, 180), 8694, 200);
}

TEST(CameraModel, TheHorizonAndTheSkyHaveNoScale) {
  // The horizon is where the pinhole's divisor reaches zero, at row 180 - 1000 * tan(tilt): 180 -
  // 577 = -397 for 30 degrees and 180 - 176 = 4 for 10.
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

// Set up in a frame of 640 x 360, which is the first it hears of. A pixel of a frame of another size spans as much more
// or less of the scene as lies under it; the horizon stays where it is in the scene.
TEST(CameraModel, AFrameOfAnotherSizeShowsTheSameScene) {
  for (const float tilt : {30.F, 90.F}) {
    C_VCDCameraModel camera = cameraAt(4, tilt);
    camera.setFrameSize(640, 360);
    const auto scalesAt = [&camera](int32_t x, int32_t y) {
      return std::array{camera.getPixelScaleX(x, y), camera.getPixelScaleY(x, y), camera.getHeightScale(x, y)};
    };
    const auto first = scalesAt(320, 300);
    // Row -450 lies above the horizon of the 30 degree camera at -397. Looking straight down there
    // is no horizon at all.
    const bool hasHorizon = scalesAt(320, -450)[1] == kInfinite;
    ASSERT_EQ(hasHorizon, tilt < 90);
    // The first is no frame, and leaves the one of 640 x 360.
    const struct {
      uint16_t width;
      uint16_t height;
    } sizes[] = {{0, 720}, {1280, 720}, {320, 180}, {1280, 360}};
    // The sizes are applied to one camera in turn, so an error left by one change would carry over
    // into the next. The last size stretches only the width.
    for (const auto& [width, height] : sizes) {
      camera.setFrameSize(width, height);
      const double across = width == 0 ? 1 : 640.0 / width;
      const double down = width == 0 ? 1 : 360.0 / height;
      // Finds the pixel that shows the same scene point: column 320 of 640 is column 640 of 1280,
      // where a pixel spans half as much.
      const auto column = static_cast<int32_t>(320 / across);
      const auto scales = scalesAt(column, static_cast<int32_t>(300 / down));
      EXPECT_NEAR(scales[0], first[0] * across, 2) << tilt << " " << width << " x " << height;
      EXPECT_NEAR(scales[1], first[1] * down, 2) << tilt << " " << width << " x " << height;
      EXPECT_NEAR(scales[2], first[2] * down, 2) << tilt << " " << width << " x " << height;
      EXPECT_EQ(scalesAt(column, static_cast<int32_t>(-450 / down))[1] == kInfinite, hasHorizon)
          << tilt << " " << width;
    }
  }

  // Intrinsics belong to the frame at hand.
  C_VCDCameraModel camera;
  camera.setFrameSize(640, 360);
  camera.setFrameSize(800, 400);
  // Set after the frame of 800 x 400, so (400, 200) is its middle. With a focal length of 800 the
  // scale there is 4 / (800 * 0.5) = 0.01 metres, about 655; twice the frame size halves it.
  camera.setIntrinsics(400, 200, 800, 800);
  camera.setPose(4, 30, 0);
  const uint32_t first = camera.getPixelScaleX(400, 200);
  EXPECT_NEAR(first, 655, 15);
  camera.setFrameSize(1600, 800);
  EXPECT_NEAR(camera.getPixelScaleX(800, 400), first / 2.0, 1);
}

TEST(CameraModel, SurvivesPosesThatMakeNoSense) {
  EXPECT_EQ(cameraAt(5000, 90).getPixelScaleY(1, 1), kInfinite) << "a unit is less than a pixel";
  EXPECT_EQ(cameraAt(1, 45).distance(), 50);
  EXPECT_EQ(cameraAt(4, 0.5F).distance(), 50);
}

}  // namespace
