/*
 * Checks how images lay out, share and copy their planes, and compares halving and grey conversion
 * with the plain versions. Planes may have padding after each row, so they are first copied into
 * tight pictures and then compared byte by byte.
 */
#include "vcaPlugin/src/zor/image/image.h"

#include <numeric>

#include "tests/vcaPlugin/src/zor/plain_detector.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/reduce_half.h"

namespace {

using namespace QZIM;
using namespace test;
using QZBA::Status;

Bytes pixelsOf(GreyView view) {
  GreyPicture copy{view.size()};
  copyPlane(view, copy.view());
  return copy.pixels;
}

TEST(Image, LaysOutItsPlanes) {
  // Halving rounds up: 21 x 5 gives 11 x 3. Format 3 keeps the full width of 21 in this plane
  // although its chroma is HalfWidth too.
  const struct {
    uint32_t format;
    Chroma chroma;
    ZORSize chromaSize;
  } cases[] = {{0, Chroma::Full, {0, 0}},
               {1, Chroma::HalfWidthAndHeight, {11, 3}},
               {4, Chroma::HalfWidth, {11, 5}},
               {3, Chroma::HalfWidth, {21, 5}}};
  for (const auto& c : cases) {
    GreyImage image;
    ASSERT_EQ(image.create(21, 5, c.format, c.chroma, 24), Status::Ok);
    EXPECT_EQ(image.plane(2).size(), c.chromaSize) << c.format;
    EXPECT_EQ(image.plane().stride, 24u);
    // 24 is no power of two, so aligning the address by masking bits would fail here.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.plane().data) % 24, 0u);
  }

  GreyImage image;
  // The area is 2^32, which wraps to 0 in 32 bits; the call has to fail instead of reserving too
  // little.
  EXPECT_EQ(image.create(65536, 65536), Status::Failed);
  EXPECT_FALSE(image.valid());
}

TEST(Image, SharesOrCopiesAndNeverWritesIntoSharedPlanes) {
  const GreyPicture content = noise({11, 3}, 1);
  GreyImage source;
  source.create(21, 5, 1, Chroma::HalfWidthAndHeight, 16);
  copyPlane(content.view(), source.plane(2));

  GreyImage user;
  user.share(source);
  EXPECT_EQ(user.plane(2).data, source.plane(2).data);
  // The layout is unchanged, yet the borrowed planes must not be reused, or writing to user would
  // change source.
  user.create(21, 5, 1, Chroma::HalfWidthAndHeight, 16);
  EXPECT_NE(user.plane(2).data, source.plane(2).data);

  source.setCopyOnShare(true);
  user.share(source);
  // The copy has to outlive the planes it was taken from.
  source.release();
  EXPECT_EQ(pixelsOf(user.plane(2)), content.pixels);

  user.copyFrom(source);
  EXPECT_FALSE(user.valid());
}

TEST(ReduceHalf, EqualsThePlainFilterAtAnySize) {
  for (const uint32_t width : {0, 1, 2, 3, 4, 5, 6, 7, 37, 72, 641}) {
    for (const uint32_t height : {1, 2, 3, 4, 6, 23}) {
      const GreyPicture source = noise({width, height}, width + height, width % 2 ? 2 : 256);
      GreyImage half;
      half.create(width / 2, height / 2);
      reduceHalf(source.view(), half);
      EXPECT_EQ(pixelsOf(half.plane()), plain::reduceHalf(source).pixels) << width << " x " << height;
    }
  }
}

TEST(ReduceHalf, StaysInsideASmallerDestination) {
  GreyImage half;
  half.create(3, 2);
  // The destination of 3 x 2 sets the limits, not the 20 x 20 that the source would fill. The
  // first row and column are 128, and the filter leaves an even 77 as it is.
  reduceHalf(GreyPicture{{40, 40}, Bytes(1600, 77)}.view(), half);
  EXPECT_EQ(pixelsOf(half.plane()), (Bytes{128, 128, 128, 128, 77, 77}));
}

TEST(Grey, RoundsEveryColourLikeLroundf) {
  Gdiplus::Bitmap colours(4096, 4096);
  // 4096 x 4096 is 2^24 pixels, so counting up from the alpha mask gives each RGB colour once.
  std::iota(colours.pixels().begin(), colours.pixels().end(), Gdiplus::kAlphaMask);
  GreyPicture grey{{4096, 4096}};
  convertToGrey(colours, grey.view());
  EXPECT_TRUE(grey.pixels == plain::grey(colours).pixels);
}

}  // namespace
