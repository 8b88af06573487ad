#include "vcaPlugin/src/common/utils/tiff_format.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <memory>

#include "tests/support/test_files.h"
#include "tests/support/tiff_fakes.h"

namespace {

using enum TiffLayout;
using test::Bytes;
using test::TiffMemoryFrame;
using test::TiffMemoryStream;

constexpr std::array kLayouts = {Grey, PlanarYCbCr, ChunkyYCbCr, Rgb};

// The samples that the layout stores, mild enough to stay within RGB; all other bytes are 0.
TiffMemoryFrame patternFrame(const TiffImage& image, uint32_t gap = 0) {
  TiffMemoryFrame frame;
  frame.gap = gap;
  for (uint32_t plane = 0; plane < (image.layout == Grey ? 1 : 3); ++plane) {
    const uint32_t columns = plane == 0 ? image.width : image.width / 2;
    const uint32_t rows = plane == 0 ? image.height : image.height / 2;
    const uint32_t storedMask = plane == 0 && image.layout == ChunkyYCbCr ? ~1U : ~0U;
    if (columns == 0 || image.dataSize() == 0) continue;
    frame.planes[plane].resize((columns + gap) * rows);
    for (uint32_t row = 0; row < (rows & storedMask); ++row) {
      for (uint32_t column = 0; column < (columns & storedMask); ++column) {
        frame.planes[plane][row * (columns + gap) + column] = 100 + (row * 11 + column * 5 + plane * 17) % 53;
      }
    }
  }
  return frame;
}

Bytes fileOf(const TiffImage& image, TiffMemoryFrame frame) {
  TiffMemoryStream stream;
  test::encodeTiff(image, frame, stream);
  EXPECT_TRUE(frame.succeeded());
  return stream.file;
}

Bytes fileOf(const TiffImage& image) { return fileOf(image, patternFrame(image)); }

Bytes dataOf(const Bytes& file) { return {file.begin() + kTiffHeaderSize, file.end()}; }

TiffMemoryFrame decoded(Bytes file) {
  TiffMemoryStream stream;
  stream.file = std::move(file);
  TiffMemoryFrame frame;
  test::decodeTiff(stream, frame);
  return frame;
}

void expectRoundTrip(const TiffImage& image, uint32_t gap, size_t step) {
  SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(image.layout) << ", " << image.width << " x "
                                  << image.height << ", gap " << gap << ", step " << step);
  TiffMemoryFrame source = patternFrame(image, gap);
  TiffMemoryFrame target;
  target.gap = gap;
  if (image.layout <= PlanarYCbCr) source.blockLimit = target.blockLimit = step;
  TiffMemoryStream stream;
  stream.file = fileOf(image, source);
  stream.readStep = step;
  EXPECT_EQ(stream.file, fileOf(image)) << "the file depends on how the frame is laid out";

  test::decodeTiff(stream, target);
  EXPECT_TRUE(target.succeeded());
  for (size_t plane = 0; plane < 3; ++plane) {
    const auto close = [&](int a, int b) { return std::abs(a - b) <= (image.layout == Rgb ? 1 : 0); };
    EXPECT_TRUE(std::ranges::equal(source.planes[plane], target.planes[plane], close)) << "plane " << plane;
  }
}

TEST(TiffFormat, RoundTripsInPieces) {
  for (const TiffLayout layout : kLayouts) {
    for (const auto& [width, height] : {std::pair{4U, 2U}, {5, 3}, {1, 7}, {7, 1}, {0, 0}, {101, 67}}) {
      expectRoundTrip({width, height, layout}, 0, SIZE_MAX);
      expectRoundTrip({width, height, layout}, 0, 7);
      expectRoundTrip({width, height, layout}, 3, SIZE_MAX);
      expectRoundTrip({width, height, layout}, 3, 11);
    }
  }
}

TEST(TiffFormat, WritesTheSamplesInTheOrderOfEachLayout) {
  TiffMemoryFrame frame;
  // Each plane is longer than the image needs.
  frame.planes = {test::hex("10 eb 51 51  10 eb 51 51  aa"), test::hex("80 5a bb"), test::hex("80 f0 cc")};
  const std::pair<TiffLayout, const char*> cases[] = {
      {Grey, "10eb5151 10eb5151"},
      {PlanarYCbCr, "10eb5151 10eb5151 805a 80f0"},
      {ChunkyYCbCr, "10eb10eb8080 515151515af0"},
      {Rgb, "000000 ffffff ff0000 ff0000  000000 ffffff ff0000 ff0000"},
  };
  for (const auto& [layout, data] : cases) EXPECT_EQ(dataOf(fileOf({4, 2, layout}, frame)), test::hex(data)) << data;
}

TEST(TiffFormat, ABlockKeepsTheChromaOfItsLastPixel) {
  Bytes file = fileOf({2, 2, Rgb});
  std::ranges::copy(test::hex("c8c8c8 000000 ffffff ff0000"), file.begin() + kTiffHeaderSize);
  EXPECT_EQ(decoded(file).planes, (std::array{Bytes{188, 16, 235, 82}, Bytes{90}, Bytes{240}}));
}

TEST(TiffFormat, LibtiffReadsWhatWeWrite) {
  const test::TempFolder folder;
  for (const TiffImage image :
       {TiffImage{5, 3, Grey}, {5, 3, PlanarYCbCr}, {6, 4, ChunkyYCbCr}, {4, 6, ChunkyYCbCr}, {5, 3, Rgb}}) {
    SCOPED_TRACE(static_cast<int>(image.layout));
    const Bytes file = fileOf(image);
    test::writeBytes(folder / "frame.tif", file);
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen((folder / "frame.tif").c_str(), "r"), TIFFClose);
    ASSERT_TRUE(tiff);

    uint32_t width = 0, height = 0;
    uint16_t bits = 0;
    float resolution = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &resolution);
    EXPECT_EQ(std::tuple(width, height, bits, resolution), std::tuple(image.width, image.height, 8, 50.0F));
    if (image.layout == PlanarYCbCr || image.layout == ChunkyYCbCr) {
      float* range = nullptr;
      ASSERT_TRUE(TIFFGetField(tiff.get(), TIFFTAG_REFERENCEBLACKWHITE, &range));
      EXPECT_EQ(std::vector(range, range + 6), (std::vector<float>{0, 255, 128, 255, 128, 255}));
    }

    Bytes data;
    for (uint32_t strip = 0; strip < TIFFNumberOfStrips(tiff.get()); ++strip) {
      Bytes bytes(TIFFRawStripSize(tiff.get(), strip));
      EXPECT_EQ(TIFFReadEncodedStrip(tiff.get(), strip, bytes.data(), bytes.size()), std::ssize(bytes));
      data = test::join(data, bytes);
    }
    EXPECT_EQ(data, dataOf(file));
  }
}

TEST(TiffFormat, ACutTransferIsNeverReportedComplete) {
  for (const TiffLayout layout : kLayouts) {
    const TiffImage image = {4, 4, layout};
    const Bytes file = fileOf(image);
    for (size_t size = kTiffHeaderSize - 1; size < file.size(); ++size) {
      SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(layout) << " cut at " << size);
      EXPECT_TRUE(decoded({file.begin(), file.begin() + size}).failed());

      TiffMemoryFrame frame = patternFrame(image);
      TiffMemoryStream stream;
      stream.writeLimit = size;
      test::encodeTiff(image, frame, stream);
      EXPECT_TRUE(frame.failed());
    }
    EXPECT_TRUE(decoded(test::join(file, Bytes(9))).succeeded()) << "bytes after the image do no harm";
  }
}

TEST(TiffFormat, RefusesHostileHeaders) {
  const struct {
    const char* what;
    TiffLayout layout;
    size_t offset;
    const char* bytes;
  } cases[] = {
      {"little-endian", Grey, 0, "4949"},
      {"width as a LONG", Grey, 12, "0004"},
      {"more than 4 GB", Rgb, 18, "ffff0000 0101 0003 00000001 ffff"},
      {"compressed", Rgb, 54, "0005"},
      {"data far outside", Grey, 78, "fffffffe"},
      {"planar RGB", Rgb, 150, "0002"},
  };
  for (const auto& c : cases) {
    Bytes file = fileOf({4, 2, c.layout});
    std::ranges::copy(test::hex(c.bytes), file.begin() + c.offset);
    C_Tiff_Format codec(nullptr);
    EXPECT_FALSE(test::loadTiff(codec, file, file.size())) << c.what;
    EXPECT_TRUE(decoded(file).failed()) << c.what;
  }
}

TEST(TiffFormat, FailsWhenTheFrameRefusesOrOffersTooLittle) {
  for (const TiffLayout layout : kLayouts) {
    TiffMemoryFrame refusing, small;
    refusing.planeLimit = 0;
    small.blockLimit = layout <= PlanarYCbCr ? 0 : 15;
    for (TiffMemoryFrame* frame : {&refusing, &small}) {
      TiffMemoryStream stream;
      test::encodeTiff({4, 4, layout}, *frame, stream);
      EXPECT_TRUE(frame->failed());
    }
  }
}

TEST(TiffFormat, TakesOneTransferAtATimeAndRecoversFromEveryEnd) {
  TiffMemoryStream stream;
  TiffMemoryFrame frame;
  C_Tiff_Format codec(&stream);
  EXPECT_FALSE(codec.startEncode(frame));
  ASSERT_TRUE(codec.allocateHeader());
  ASSERT_TRUE(codec.setImage(5, 3, PlanarYCbCr));
  EXPECT_FALSE(codec.setImage(4, 4, static_cast<TiffLayout>(4)));
  EXPECT_FALSE(codec.setImage(65536, 1, Grey));
  EXPECT_FALSE(codec.setImage(65535, 65535, Rgb));

  stream.file = fileOf({4, 2, Rgb});
  ASSERT_TRUE(codec.startDecode(frame));
  EXPECT_EQ(codec.imageFileSize(), 0U);
  EXPECT_FALSE(codec.setImage(2, 2, Grey));
  EXPECT_FALSE(codec.startEncode(frame));
  EXPECT_FALSE(test::loadTiff(codec, stream.file, stream.file.size()));
  stream.run(TiffStreamIfc::Event::Aborted);
  EXPECT_EQ(codec.imageFileSize(), 307U);

  stream.accepts = false;
  EXPECT_TRUE(codec.startDecode(frame));
  EXPECT_EQ(codec.imageFileSize(), 307U);

  stream.accepts = true;
  frame.planes = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(codec.startEncode(frame));
    stream.run();
    EXPECT_EQ(stream.file.size(), 307U);
  }
  EXPECT_EQ(frame.outcomes, (std::vector{false, false, true, true}));
}

TEST(TiffFormat, LooksUpPixelsOfAGreyFile) {
  const Bytes file = fileOf({4, 2, Grey});
  C_Tiff_Format codec(nullptr);
  ASSERT_TRUE(test::loadTiff(codec, file, file.size()));
  EXPECT_EQ(codec.sampleAt(2, 1), file[kTiffHeaderSize + 6]);
  EXPECT_EQ(codec.sampleAt(0, 2), 0);

  EXPECT_FALSE(test::loadTiff(codec, std::span(file).first(file.size() - 1), file.size()));
  EXPECT_FALSE(test::loadTiff(codec, file, kTiffHeaderSize - 1));
  EXPECT_EQ(codec.sampleAt(2, 1), 0);
}

}  // namespace
