/*
 * Checks the pixel store and the copying of pictures between bitmaps. Clone takes an area out of a
 * bitmap, while drawImage crops, enlarges or reduces one onto a target. Expected pixels are exact,
 * so a change in rounding or in the weighting of alpha fails here.
 */
#include "platform/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"

namespace Gdiplus {
namespace {

TEST(Bitmap, IsEmptyForASizeThatMakesNoSense) {
  // The last size has sides below 40000 but needs 900 million pixels, 3.6 billion bytes at four
  // each.
  for (const Size size : {Size{0, 5}, Size{5, -1}, Size{-5, -5}, Size{40000, 1}, Size{30000, 30000}}) {
    EXPECT_EQ(Bitmap(size.width, size.height).bounds(), Rect{}) << size.width << " x " << size.height;
  }
}

TEST(Bitmap, ClonesAnAreaAsOpaqueBlueGreenRedBytes) {
  Bitmap picture(4, 3);
  picture.setPixel(2, 1, 0x80112233);

  // Each number is rounded by itself, giving x 2, y 1, width 2 and height 2, so the pixel set
  // above comes first.
  const Bitmap copy = picture.clone({1.6F, 0.9F, 2.2F, 1.5F}, PixelFormat::Rgb32);

  ASSERT_EQ(copy.bounds(), (Rect{0, 0, 2, 2}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.row(0).data()), 4), "\x33\x22\x11\xFF");
  // An area that sticks out is refused, not cropped: 3 + 2 passes the width of 4. A width of 0.4
  // rounds to 0.
  for (const RectF area : {RectF{3, 0, 2, 2}, RectF{-1, 0, 2, 2}, RectF{0, 0, 0.4F, 2}, RectF{0, 0, NAN, 1e30F}}) {
    EXPECT_TRUE(picture.clone(area, PixelFormat::Rgb32).isEmpty());
  }
}

TEST(DrawImage, CropsExactlyAndLeavesAloneWhatTheSourceLacks) {
  const Bitmap picture = test::noiseBitmap(20, 10, PixelFormat::Rgb32);
  Bitmap crop(6, 4);

  Graphics(crop).drawImage(picture, {0, 0, 6, 4}, {16, -1, 6, 4});

  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(crop.pixel(x, y), picture.pixel(16 + x, y - 1)) << x << ", " << y;
  }
}

TEST(DrawImage, InterpolatesWhenEnlargingWithoutFadingAtTheBorder) {
  Bitmap picture(2, 1, PixelFormat::Rgb32);
  picture.setPixel(1, 0, 0xFF0000C8);
  Bitmap target(4, 2);

  Graphics(target).drawImage(picture, {0, 0, 4, 2});

  // Target centres fall at -0.25, 0.25, 0.75 and 1.25 in the source. Held to its border, blue 0 to
  // 200 gives 0, 50, 150 and 200.
  EXPECT_EQ(std::vector(target.row(1).begin(), target.row(1).end()),
            (std::vector<ARGB>{0xFF000000, 0xFF000032, 0xFF000096, 0xFF0000C8}));
}

TEST(DrawImage, AveragesWhenReducingAndTakesNoColourFromTransparentPixels) {
  Bitmap stripes(64, 8);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 64; ++x) stripes.setPixel(x, y, x % 4 == 0 ? 0xFFFF0000 : 0x0000FF00);
  }
  Bitmap target(8, 1);

  Graphics(target).drawImage(stripes, {0, 0, 8, 1});

  // One column in four is opaque, so alpha is 255 / 4, about 0x40. Red stays full because colours
  // are weighted by alpha.
  EXPECT_EQ(target.pixel(4, 0), 0x40FF0000U);
}

}  // namespace
}  // namespace Gdiplus
