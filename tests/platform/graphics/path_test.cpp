/*
 * Checks the geometry behind drawing: matrices, arcs, hit tests and bounds. Where it can, it
 * compares the answer of a path with the pixels that Graphics paints for the same path, so the two
 * must change together.
 */
#include "platform/graphics/path.h"

#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"

namespace Gdiplus {
namespace {

void expectNear(PointF actual, PointF expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01);
  EXPECT_NEAR(actual.y, expected.y, 0.01);
}

TEST(Matrix, ChainsInOrderAndInverts) {
  // Steps apply from left to right: (1, 1) moves to (5, 1), scales to (10, 3) and turns to (-3,
  // 10).
  const Matrix map = Matrix::translation(4, 0).then(Matrix::scaling(2, 3)).then(Matrix::rotation(90));

  expectNear(map.map({1, 1}), {-3, 10});
  expectNear(map.inverse().value().map({-3, 10}), {1, 1});
  EXPECT_FALSE(Matrix::scaling(0, 1).inverse());
}

TEST(Path, ArcAnglesAreDirectionsFromTheCentre) {
  GraphicsPath path;
  path.addArc({-20, -10, 40, 20}, 45, -135);

  const std::vector<PointF>& points = path.figures()[0].points;
  // The direction of 45 degrees means x = y, and x² / 400 + x² / 100 = 1 gives 8.944. Using the
  // angle as the ellipse parameter would give (14.14, 7.07).
  expectNear(points.front(), {8.944F, 8.944F});
  expectNear(points.back(), {0, -10});
  EXPECT_NEAR(path.bounds().right(), 20, 0.05);
}

TEST(Path, ContainsWhatFillingCovers) {
  for (const FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
    GraphicsPath path(mode);
    path.addRectangle({2, 2, 26, 20});
    path.addPie({5, 5, 20, 24}, 180, 270);
    Bitmap target(32, 32);
    Graphics graphics(target);
    graphics.setSmoothingMode(SmoothingMode::AntiAlias);
    graphics.fillPath({kAlphaMask}, path);

    // The point lies in both shapes, so Alternate leaves a hole there and Winding fills it.
    EXPECT_EQ(path.contains({12, 12}), mode == FillMode::Winding);
    for (int32_t y = 0; y < 32; ++y) {
      for (int32_t x = 0; x < 32; ++x) {
        const ARGB pixel = target.pixel(x, y);
        // Partly covered pixels are skipped, since their centre may lie on either side of the
        // edge.
        if (pixel != kTransparent && pixel != kAlphaMask) continue;
        EXPECT_EQ(path.contains({x + 0.5F, y + 0.5F}), pixel == kAlphaMask) << x << ", " << y;
      }
    }
  }
}

TEST(Path, BoundsWithAPenHoldTheSharpestCorner) {
  GraphicsPath spike;
  spike.addLine({20, 20}, {60, 25});
  spike.addLine({60, 25}, {20, 30});
  const Pen pen{kAlphaMask, 3};
  Bitmap target(100, 50);
  Graphics(target).drawPath(pen, spike);

  // The box grows by 15 on each side, ten times half the pen width. The sharp tip reaches about 12
  // past x 60, so it fits.
  EXPECT_EQ(spike.bounds(pen), (Rect{5, 5, 70, 40}));
  EXPECT_GT(test::inkBounds(target).right(), 66);
  EXPECT_LE(test::inkBounds(target).right(), 75);
}

}  // namespace
}  // namespace Gdiplus
