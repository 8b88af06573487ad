/*
 * Encodes and decodes small pictures to pin what each format keeps and which files are refused.
 * PNG and TIFF must give back an equal bitmap, while JPEG is compared channel by channel within a
 * tolerance. Input from other writers comes from the JPEG helper and from a TIFF spelled out in
 * hex. The refusal tests start from well-formed data, then cut it, flip a bit or enlarge the
 * stated size, and expect an empty result.
 */
#include "platform/pictures/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"
#include "tests/support/bytes.h"
#include "tests/support/jpeg_writer.h"

namespace platform {
namespace {

using Gdiplus::Bitmap;
using Gdiplus::PixelFormat;

// Big-endian and uncompressed: one column of two grey pixels, 0x10 above 0xF0.
test::Bytes greyTiff(std::string_view width) {
  // The width is passed as eight hex digits, so a test can claim any width while the file still
  // holds two bytes of pixels. Those lie at offset 8, behind the header, and the directory follows
  // at offset 0x0a. Its entries 0111 and 0117 give the offset and the length of the pixels, so
  // they must change with the layout.
  return test::join(test::hex("4d4d 002a 0000000a 10f0  0006  0100 0004 00000001"), test::hex(width),
                    test::hex("0101 0004 00000001 00000002  0102 0003 00000001 00080000"
                              "0106 0003 00000001 00010000  0111 0004 00000001 00000008"
                              "0117 0004 00000001 00000002  00000000"));
}

TEST(Pictures, PngAndTiffLoseNothing) {
  for (const std::string_view type : {kPngMimeType, kTiffMimeType}) {
    for (const PixelFormat format : {PixelFormat::Rgb32, PixelFormat::Argb32}) {
      const Bitmap picture = test::noiseBitmap(67, 90, format);
      EXPECT_EQ(decodePicture(encodePicture(picture, type).value()), picture) << type;
    }
  }
}

// Half transparent orange comes back opaque, its colour close.
TEST(Pictures, JpegIsWrittenOpaqueAndClose) {
  Bitmap orange(20, 9, PixelFormat::Argb32);
  Gdiplus::Graphics(orange).clear(0x80F08010);
  const std::vector<uint8_t> file = encodePicture(orange, kJpegMimeType).value();
  // These three bytes begin a JPEG file.
  ASSERT_TRUE(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()).starts_with("\xFF\xD8\xFF"));
  const Bitmap jpeg = decodePicture(file).value();
  EXPECT_EQ(jpeg.bounds(), orange.bounds());
  for (const Gdiplus::ARGB color : jpeg.pixels()) {
    EXPECT_EQ(Gdiplus::alphaOf(color), 0xFF);
    // The comparison is with the colour as it was before any blending. Mixing the half transparent
    // orange with black, for example, would bring its red from 0xF0 down to about 0x78.
    EXPECT_NEAR(Gdiplus::redOf(color), Gdiplus::redOf(orange.pixel(0, 0)), 2);
    EXPECT_NEAR(Gdiplus::greenOf(color), Gdiplus::greenOf(orange.pixel(0, 0)), 2);
    EXPECT_NEAR(Gdiplus::blueOf(color), Gdiplus::blueOf(orange.pixel(0, 0)), 2);
  }
}

// A box line one or two pixels wide over a dark picture keeps its colour, which needs the chroma of every pixel.
TEST(Pictures, JpegKeepsTheColourOfThinLines) {
  constexpr Gdiplus::ARGB kLine = 0xFFFCAF17;
  constexpr int kNear = 12;
  Bitmap picture(48, 40);
  Gdiplus::Graphics(picture).clear(0xFF202830);
  // The same counter draws both lines: row 9 from column 4 to 43, and columns 20 and 21 from row 0
  // to 39.
  for (int32_t i = 4; i < 44; ++i) {
    picture.setPixel(i, 9, kLine);                                       // one pixel wide
    for (const int32_t x : {20, 21}) picture.setPixel(x, i - 4, kLine);  // two
  }
  const Bitmap jpeg = decodePicture(encodePicture(picture, kJpegMimeType).value()).value();
  // The first three points lie on the horizontal line, (43, 9) being its right end, and the other
  // three on the vertical one.
  for (const auto& [x, y] : {std::pair{6, 9}, {30, 9}, {43, 9}, {20, 30}, {21, 30}, {20, 2}}) {
    const Gdiplus::ARGB color = jpeg.pixel(x, y);
    EXPECT_NEAR(Gdiplus::redOf(color), Gdiplus::redOf(kLine), kNear) << x << "," << y;
    EXPECT_NEAR(Gdiplus::greenOf(color), Gdiplus::greenOf(kLine), kNear) << x << "," << y;
    EXPECT_NEAR(Gdiplus::blueOf(color), Gdiplus::blueOf(kLine), kNear) << x << "," << y;
  }
}

TEST(Pictures, EncodingNeedsPixelsAndAKnownType) {
  EXPECT_FALSE(encodePicture(Bitmap(), kPngMimeType));
  EXPECT_FALSE(encodePicture(Bitmap(), kJpegMimeType));
  // The bitmap has a pixel here, so only the type can be the reason for the refusal.
  EXPECT_FALSE(encodePicture(Bitmap(1, 1), "image/gif"));
}

TEST(Pictures, ReadsJpegAndForeignTiff) {
  Bitmap orange(20, 9);
  Gdiplus::Graphics(orange).clear(0xFFF08010);

  const Bitmap jpeg = decodePicture(test::encodeJpeg(orange)).value();
  const Bitmap tiff = decodePicture(greyTiff("00000001")).value();

  EXPECT_EQ(jpeg.bounds(), orange.bounds());
  // The last pixel lies in blocks that the picture fills only partly, since neither 20 nor 9 is a
  // multiple of 8.
  EXPECT_EQ(Gdiplus::alphaOf(jpeg.pixel(19, 8)), 0xFF);
  EXPECT_NEAR(Gdiplus::redOf(jpeg.pixel(19, 8)), 0xF0, 2);
  EXPECT_NEAR(Gdiplus::blueOf(jpeg.pixel(19, 8)), 0x10, 2);
  EXPECT_EQ(tiff.pixel(0, 0), 0xFF101010U);
  EXPECT_EQ(tiff.pixel(0, 1), 0xFFF0F0F0U);
}

TEST(Pictures, RefusesAFileCutAnywhereWithoutPrinting) {
  const Bitmap picture = test::noiseBitmap(9, 9, PixelFormat::Rgb32);
  // The capture spans every cut of all three files, because a codec library may report errors on
  // standard error by itself.
  testing::internal::CaptureStderr();
  for (const test::Bytes& file : {encodePicture(picture, kPngMimeType).value(),
                                  encodePicture(picture, kTiffMimeType).value(), test::encodeJpeg(picture)}) {
    // The sizes run from an empty file to one that lacks just its last byte.
    for (size_t size = 0; size < file.size(); ++size) {
      EXPECT_FALSE(decodePicture({file.data(), size})) << size << " of " << file.size();
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Pictures, RefusesCorruptAndAbsurdlyLargeFiles) {
  const Bitmap picture = test::noiseBitmap(9, 9, PixelFormat::Rgb32);
  test::Bytes png = encodePicture(picture, kPngMimeType).value();
  // One flipped bit leaves the size and the signature alone, but the checksums in a PNG reveal it.
  png[png.size() / 2] ^= 1;
  test::Bytes jpeg = test::encodeJpeg(picture);
  const test::Bytes frameHeader = test::hex("ffc0 0011 08");
  // The five bytes searched for are the frame marker, its length and the sample depth. Height and
  // width follow in two bytes each, and both become 0xF0F0, which is 61680.
  std::fill_n(std::search(jpeg.begin(), jpeg.end(), frameHeader.begin(), frameHeader.end()) + 5, 4, 0xF0);

  EXPECT_FALSE(decodePicture(png));
  EXPECT_FALSE(decodePicture(jpeg));
  // At 4096 by 2 pixels the picture would need 8192 bytes, and the strip holds two.
  EXPECT_FALSE(decodePicture(greyTiff("00001000")));
  EXPECT_FALSE(decodePicture(greyTiff("7fffffff")));
}

}  // namespace
}  // namespace platform
