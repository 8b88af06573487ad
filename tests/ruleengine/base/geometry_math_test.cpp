/*
 * Checks rigid motions in space and the conversion of coordinates to integers, including values
 * out of range.
 */
#include "ruleengine/base/geometry_math.h"

#include <gtest/gtest.h>

namespace geometry {
namespace {

TEST(GeometryMath, TheAdjugateUndoesARigidMotion) {
  const Matrix4 motion = rotationMatrix({1, 2, 3}, 20, -35, 50);
  // The determinant of a rigid motion is 1, so its adjugate is also its inverse.
  const Point3f back = transformPoint(adjugateMatrix(motion) * motion, {4, 5, 6});
  EXPECT_NEAR(back.x, 4, 1e-5);
  EXPECT_NEAR(back.y, 5, 1e-5);
  EXPECT_NEAR(back.z, 6, 1e-5);

  // The roll takes (1, 0, 0) to (0, -1, 0), and the translation by 10 is added afterwards.
  const Point3f rolled = transformPoint(rotationMatrix({10, 0, 0}, 0, 0, 90), {1, 0, 0});
  EXPECT_NEAR(rolled.x, 10, 1e-5);
  EXPECT_NEAR(rolled.y, -1, 1e-5);
}

TEST(GeometryMath, ConversionsRoundAndSaturate) {
  // 16384 of 32768 is one half, and half of 176 is 88.
  EXPECT_EQ(scaleCoordU16(16384, 32768, 176), 88);
  EXPECT_EQ(scaleCoordI32(INT32_MAX, 1, 2), INT32_MAX);
  // toInt3 cuts towards zero and turns NaN into 0, while the functions below round -1.5 to -2.
  EXPECT_EQ(toInt3({-1.5, 2.7, NAN}), (Point3i{-1, 2, 0}));
  EXPECT_EQ(roundToI32({-1.5, -1e30}), (Point2i{-2, INT32_MIN}));
  EXPECT_EQ(roundToU16({-3, 1e9}), (Point2<uint16_t>{0, 65535}));
}

}  // namespace
}  // namespace geometry
