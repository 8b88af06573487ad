/*
 * Draws shapes, text and pictures through Graphics and compares the pixels that result. Small
 * cases use sketches, where # stands for full red and + for a weaker or glass blue pixel. Two
 * larger tests share one mixture of drawing calls, to show that clipped repainting matches the
 * first drawing and that extreme coordinates do no harm outside the clip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"

namespace Gdiplus {
namespace {

constexpr ARGB kRed = 0xFFFF0000;
// Half transparent, so a pixel painted twice differs from one painted once.
constexpr ARGB kGlassBlue = 0x800000FF;

// Something of every kind, so that each way to the pixels is taken.
void drawAssortment(Graphics& graphics, PointF a, PointF b) {
  // With b left of or above a the size is negative, and with infinite or NaN input it may be no
  // number at all. The coordinate test depends on such boxes.
  const RectF box{a.x, a.y, b.x - a.x, b.y - a.y};
  const std::array<PointF, 3> triangle{a, b, {5, 30}};
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  // The noise has to be the same on every call, or the repainted part could not equal the first
  // drawing.
  graphics.drawImage(test::noiseBitmap(5, 5, PixelFormat::Argb32), box);
  graphics.fillRectangle({kGlassBlue, HatchStyle::Diagonals}, box);
  graphics.fillPolygon({kGlassBlue}, triangle);
  graphics.fillPie({kGlassBlue}, box, a.x, b.y);
  graphics.drawPolygon({kRed, 0.1F, 3, 2}, triangle);
  graphics.drawLine({kGlassBlue, 2.5F, 2, 1}, b, {0, 0});
  graphics.drawEllipse({kRed, 2}, box);
  graphics.drawString({kRed}, u"Ag\n7", Font("Arial", 12), box);
}

TEST(Drawing, BlendsOrReplacesByCompositingMode) {
  struct Case {
    PixelFormat format;
    CompositingMode mode;
    ARGB before, color, after;
  };
  using enum CompositingMode;
  // In the third case alpha becomes 128 + 128 * 127 / 255, about 0xC0, and blue 128 / 192 * 255 =
  // 0xAA. The first case must keep its colour exactly, which rounding to steps of alpha 3 would
  // destroy. Rgb32 stores full alpha even when the colour is copied.
  for (const Case& c : {Case{PixelFormat::Argb32, SourceOver, kTransparent, 0x03123456, 0x03123456},
                        Case{PixelFormat::Argb32, SourceOver, kRed, kGlassBlue, 0xFF7F0080},
                        Case{PixelFormat::Argb32, SourceOver, 0x80FF0000, kGlassBlue, 0xC05500AA},
                        Case{PixelFormat::Argb32, SourceOver, kGlassBlue, 0x00FFFFFF, kGlassBlue},
                        Case{PixelFormat::Argb32, SourceCopy, kRed, kGlassBlue, kGlassBlue},
                        Case{PixelFormat::Argb32, SourceCopy, kRed, kTransparent, kTransparent},
                        Case{PixelFormat::Rgb32, SourceCopy, kRed, kGlassBlue, 0xFF0000FF}}) {
    Bitmap target(1, 1, c.format);
    target.setPixel(0, 0, c.before);
    Graphics graphics(target);
    graphics.setCompositingMode(c.mode);
    graphics.fillRectangle({c.color}, {0, 0, 1, 1});
    EXPECT_EQ(target.pixel(0, 0), c.after) << std::hex << c.color << " on " << c.before;
  }
}

TEST(Drawing, AThinPenDrawsOneCrispPixelAtAnyScaleAndPaintsNoCornerTwice) {
  Bitmap target(9, 6);
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  graphics.setTransform(Matrix::scaling(1.4F, 1.4F));

  graphics.drawRectangle({kGlassBlue, 0.1F}, {1, 1, 4, 2});

  // The outline covers 7 by 4 pixels: two rows of 7 and two sides of 2 make 18. A corner painted
  // twice would have alpha 0xC0 and drop out of the count.
  EXPECT_EQ(test::countPixels(target, kGlassBlue), 18);
  EXPECT_EQ(test::sketch(target), R"(
.........
.+++++++.
.+.....+.
.+.....+.
.+++++++.
.........)");
}

TEST(Drawing, ThinLinesAreSmoothedAndDashedRoundCorners) {
  Bitmap target(12, 5);
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);

  // The dash pattern runs on through the corner: the third dash covers two pixels at the end of
  // the top row and one below it, then two are left out.
  graphics.drawLines({kRed, 0.1F, 3, 2}, std::array<PointF, 3>{{{0, 0}, {11, 0}, {11, 4}}});
  graphics.drawLine({kRed}, {4, 4}, {0, 2});
  graphics.setSmoothingMode(SmoothingMode::None);
  // Without smoothing each column gets one full pixel, so no + appears on this line.
  graphics.drawLine({kRed}, {6, 2}, {9, 4});

  EXPECT_EQ(test::sketch(target), R"(
###..###..##
...........#
#+....#.....
.+#+...##...
...+#....#.#)");
}

TEST(Drawing, AWidePenIsCentredOnThePixelAndDashedInPenWidths) {
  Bitmap target(14, 5);
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  graphics.setTransform(Matrix::scaling(2, 2));

  // The scale makes the pen 3 pixels wide. Dashes count in pen widths, so 2 and 1 become 6 and 3
  // pixels. Half a pixel is added to the scaled start (0.5, 2), so the line begins at x 1 and is
  // centred on y 2.5.
  graphics.drawLine({kRed, 1.5F, 2, 1}, {0.25F, 1}, {20, 1});

  EXPECT_EQ(test::sketch(target), R"(
..............
.######...####
.######...####
.######...####
..............)");
}

TEST(Drawing, HatchesAreAnchoredToTheTarget) {
  Bitmap target(12, 4);
  Graphics graphics(target);

  // The dots stay on even columns although the rectangle starts at 1, so neighbouring fills join
  // without a break in the pattern.
  graphics.fillRectangle({kRed, HatchStyle::Dots}, {1, 0, 4, 4});
  graphics.fillRectangle({kRed, HatchStyle::Diagonals, kGlassBlue}, {7, 0, 5, 4});

  EXPECT_EQ(test::sketch(target), R"(
....#..+#+++
..#....++#++
....#..+++#+
..#....#+++#)");
}

TEST(Drawing, ErasingAndRepaintingAClippedPartLeavesNoSeam) {
  Bitmap target(64, 64);
  Graphics graphics(target);
  graphics.setTransform(Matrix::translation(1, 2).then(Matrix::scaling(1.3F, 1.7F)));
  drawAssortment(graphics, {3, 2}, {41, 29});
  const Bitmap whole = target;

  // Scaled, the filled area runs from x 15.6 to 37.7, so its edges cut through pixels. Erasing and
  // repainting must agree on which of these belong to the part.
  const RectF part{11, 7, 17, 13};
  graphics.setClip(part);
  {
    // The scope brings back the former mode at its end, as the repainting has to blend again.
    const CompositingScope erasing(graphics, CompositingMode::SourceCopy);
    graphics.fillRectangle({kTransparent}, part);
  }
  // Without this check the test could pass with a part that touches no ink.
  ASSERT_NE(target, whole);
  drawAssortment(graphics, {3, 2}, {41, 29});

  EXPECT_EQ(target, whole);
}

TEST(Drawing, TakesAnyCoordinateAndStaysInsideTheClip) {
  // Some of these values do not fit in 32-bit integers, and NaN fails every ordered comparison, so
  // range checks have to allow for it.
  constexpr std::array kValues{-INFINITY, -3e9F, -7.0F, 20.0F, 4e6F, 1e30F, NAN};
  Bitmap target(32, 32);
  Graphics graphics(target);
  graphics.setClip({8, 8, 16, 16});

  for (const float a : kValues) {
    for (const float b : kValues) {
      drawAssortment(graphics, {a, a}, {b, b});
      drawAssortment(graphics, {a, 10}, {15, b});
    }
  }

  // Equality asks for two things: no ink outside the clip, and ink that reaches all four of its
  // sides.
  EXPECT_EQ(test::inkBounds(target), (Rect{8, 8, 16, 16}));
}

}  // namespace
}  // namespace Gdiplus
