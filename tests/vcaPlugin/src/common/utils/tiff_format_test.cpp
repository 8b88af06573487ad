/*
 * Checks the TIFF codec against itself, against bytes written out by hand and against libtiff.
 * Frames and streams live in memory: fileOf() encodes a frame into a file, decoded() turns a file
 * back into a frame, and LibtiffView opens the same bytes from disk as an independent reader. Some
 * cases read or overwrite bytes at fixed offsets, so they depend on a header of 288 bytes whose
 * 12-byte directory entries start at offset 10. Limits on blocks, planes and streams cut a
 * transfer into pieces or make it fail.
 */
#include "vcaPlugin/src/common/utils/tiff_format.h"

#include <gmock/gmock.h>
#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/test_files.h"
#include "tests/support/tiff_fakes.h"

namespace {

using enum TiffLayout;
using test::Bytes;
using test::TiffMemoryFrame;
using test::TiffMemoryStream;

constexpr std::array kLayouts = {Grey, PlanarYCbCr, ChunkyYCbCr, Rgb};

// Samples mild enough to stay within RGB; the gaps after the rows are 0.
TiffMemoryFrame patternFrame(const TiffImage& image, uint32_t gap = 0) {
  TiffMemoryFrame frame;
  frame.gap = gap;
  for (uint32_t plane = 0; plane < (image.layout == Grey ? 1 : 3); ++plane) {
    const uint32_t columns = plane == 0 ? image.width : image.width / 2;
    const uint32_t rows = plane == 0 ? image.height : image.height / 2;
    // The chroma of an image one pixel wide has no columns (1 / 2 = 0); without this check a gap
    // would still give it rows of nothing but gap.
    if (columns == 0 || image.dataSize() == 0) continue;
    frame.planes[plane].resize((columns + gap) * rows);
    for (uint32_t row = 0; row < rows; ++row) {
      for (uint32_t column = 0; column < columns; ++column) {
        // Gives 100 to 152 with different steps for row, column and plane, so that swapped samples
        // show up: row 1, column 2 of plane 0 is 100 + (11 + 10) % 53 = 121.
        frame.planes[plane][row * (columns + gap) + column] = 100 + (row * 11 + column * 5 + plane * 17) % 53;
      }
    }
  }
  return frame;
}

// A file as libtiff reads it, and what libtiff has to say about it.
class LibtiffView {
 public:
  // libtiff keeps the address of m_complaints for its handlers, so the object must stay where it
  // was built. The options can be freed right after opening.
  explicit LibtiffView(const Bytes& file) {
    test::writeBytes(m_folder / "frame.tif", file);
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, complain, &m_complaints);
    TIFFOpenOptionsSetWarningHandlerExtR(options, complain, &m_complaints);
    m_tiff.reset(TIFFOpenExt((m_folder / "frame.tif").c_str(), "r", options));
    TIFFOpenOptionsFree(options);
  }

  TIFF* get() const { return m_tiff.get(); }
  const std::string& complaints() const { return m_complaints; }

  // Each strip as large as libtiff expects it. Nothing when libtiff refused the file.
  Bytes data() const {
    Bytes data;
    if (!get()) return data;
    for (uint32_t strip = 0; strip < TIFFNumberOfStrips(get()); ++strip) {
      Bytes bytes(TIFFStripSize(get()));
      // The size -1 asks for the whole strip. The result is the number of bytes decoded, which is
      // less than the buffer when the last strip has fewer rows.
      const tmsize_t size = TIFFReadEncodedStrip(get(), strip, bytes.data(), -1);
      if (size < 0) return {};
      data = test::join(data, std::span(bytes).first(size));
    }
    return data;
  }

  // As 0xRRGGBB, row by row from the top.
  std::vector<uint32_t> pixels() const {
    if (!get()) return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(get(), TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> pixels(size_t{width} * height);
    if (!TIFFReadRGBAImageOriented(get(), width, height, pixels.data(), ORIENTATION_TOPLEFT, 0)) return {};
    // libtiff packs a pixel with red in the lowest byte and alpha in the highest, so red and blue
    // change places and alpha is dropped.
    for (uint32_t& pixel : pixels) pixel = TIFFGetR(pixel) << 16 | TIFFGetG(pixel) << 8 | TIFFGetB(pixel);
    return pixels;
  }

 private:
  // Serves errors and warnings alike. Text beyond 511 characters is cut, and the return value 1
  // keeps libtiff from calling its global handlers as well.
  static int complain(TIFF*, void* complaints, const char* module, const char* format, va_list arguments) {
    std::array<char, 512> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    *static_cast<std::string*>(complaints) += std::string(module ? module : "") + ": " + text.data() + "\n";
    return 1;
  }

  // Members are destroyed from the last to the first, so the file is closed before the string its
  // handlers write to and the folder it lies in are gone.
  test::TempFolder m_folder;
  std::string m_complaints;
  std::unique_ptr<TIFF, void (*)(TIFF*)> m_tiff{nullptr, TIFFClose};
};

// Takes the frame by value, so the caller's frame keeps its samples and records no outcome of this
// encoding.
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
  // Grey and PlanarYCbCr can be handed over in small blocks. The interleaved layouts fail when a
  // block offers too little, so they get no limit here.
  if (image.layout <= PlanarYCbCr) source.blockLimit = target.blockLimit = step;
  TiffMemoryStream stream;
  stream.file = fileOf(image, source);
  stream.readStep = step;
  // The reference comes from a frame without gaps or block limits, so a gap byte that slips into
  // the file is caught here.
  EXPECT_EQ(stream.file, fileOf(image)) << "the file depends on how the frame is laid out";

  test::decodeTiff(stream, target);
  EXPECT_TRUE(target.succeeded());
  for (size_t plane = 0; plane < 3; ++plane) {
    // The way through RGB and back may cost one level by rounding; the other layouts carry the
    // samples unchanged.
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

// The pixels are black, white and red in studio range: Y 10 and eb with the neutral chroma 80 80,
// and Y 51 with 5a f0. ChunkyYCbCr stores 2 x 2 pixels as four Y, then Cb and Cr, so the first two
// columns give 10eb10eb 8080.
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
  // Grey 200, black, white and red in reading order. Grey gives Y = 16 + 200 * 219 / 255 = 188. Cb
  // 90 and Cr 240 are those of red, the lower right pixel, and no average of the four.
  std::ranges::copy(test::hex("c8c8c8 000000 ffffff ff0000"), file.begin() + kTiffHeaderSize);
  EXPECT_EQ(decoded(file).planes, (std::array{Bytes{188, 16, 235, 82}, Bytes{90}, Bytes{240}}));
}

TEST(TiffFormat, LibtiffReadsWhatWeWrite) {
  for (const TiffLayout layout : kLayouts) {
    for (const auto& [width, height] : {std::pair{6U, 4U}, {4, 6}, {2, 2}, {5, 3}, {3, 5}, {5, 5}, {1, 7}, {7, 1}}) {
      const TiffImage image = {width, height, layout};
      SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(layout) << ", " << width << " x " << height);
      const Bytes file = fileOf(image);
      const LibtiffView tiff(file);
      ASSERT_TRUE(tiff.get());

      uint32_t fileWidth = 0, fileHeight = 0;
      uint16_t bits = 0;
      float resolution = 0;
      TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &fileWidth);
      TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &fileHeight);
      TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
      TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &resolution);
      EXPECT_EQ(std::tuple(fileWidth, fileHeight, bits, resolution), std::tuple(width, height, 8, 50.0F));
      if (layout == PlanarYCbCr || layout == ChunkyYCbCr) {
        // TIFFGetField hands out a pointer to libtiff's own array, which is valid while the file
        // is open.
        float* range = nullptr;
        ASSERT_TRUE(TIFFGetField(tiff.get(), TIFFTAG_REFERENCEBLACKWHITE, &range));
        EXPECT_EQ(std::vector(range, range + 6), (std::vector<float>{16, 235, 128, 240, 128, 240}));
      }

      // libtiff takes planar chroma for planes of the full size, so it would read beyond the file there.
      if (layout != PlanarYCbCr) {
        EXPECT_EQ(tiff.data(), dataOf(file));
      }
      EXPECT_EQ(tiff.complaints(), "");
    }
  }
}

// Y runs from 16 to 235, and Cb and Cr from 16 to 240 around 128.
TEST(TiffFormat, LibtiffShowsTheLevelsAndColoursOfTheFrame) {
  TiffMemoryFrame levels;
  levels.planes = {test::hex("10 10 eb eb  10 10 eb eb"), test::hex("80 80"), test::hex("80 80")};
  for (const TiffLayout layout : {ChunkyYCbCr, Rgb}) {
    // For ChunkyYCbCr this needs the declared range: with libtiff's default of 0 to 255, level 16
    // would come out as a dark grey instead of 0.
    EXPECT_THAT(LibtiffView(fileOf({4, 2, layout}, levels)).pixels(),
                testing::ElementsAre(0, 0, 0xffffff, 0xffffff, 0, 0, 0xffffff, 0xffffff))
        << "layout " << static_cast<int>(layout);
  }

  // Allows 2 levels of difference in each channel. Comparing whole pixels as numbers would make
  // one level of red count 65536 times as much as one of blue.
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)) > 2) return false;
    }
    return true;
  };
  for (const auto& [width, height] : {std::pair{6U, 4U}, {5, 3}, {3, 5}, {1, 7}, {7, 1}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const TiffMemoryFrame frame = patternFrame({width, height, ChunkyYCbCr});
    const LibtiffView chunky(fileOf({width, height, ChunkyYCbCr}, frame));
    const LibtiffView rgb(fileOf({width, height, Rgb}, frame));
    // Guards the comparison below: pixels() is empty on failure, and two empty results would count
    // as equal.
    ASSERT_EQ(rgb.pixels().size(), width * height);
    EXPECT_TRUE(std::ranges::equal(chunky.pixels(), rgb.pixels(), near));
    EXPECT_EQ(chunky.complaints() + rgb.complaints(), "");
  }
}

TEST(TiffFormat, DeclaresTheStudioRangeOfItsLevels) {
  for (const TiffLayout layout : {PlanarYCbCr, ChunkyYCbCr}) {
    const Bytes file = fileOf({4, 2, layout});
    // The directory entry at 178 has tag 0x0214 (ReferenceBlackWhite), type 5 (RATIONAL), count 6
    // and offset 0xf0 = 240. Six rationals of 8 bytes fill 240 to 288, right up to the image data.
    EXPECT_EQ(Bytes(file.begin() + 178, file.begin() + 190), test::hex("0214 0005 00000006 000000f0"));
    EXPECT_EQ(Bytes(file.begin() + 240, file.begin() + 288),
              test::hex("00000010 00000001  000000eb 00000001  00000080 00000001  000000f0 00000001"
                        "00000080 00000001  000000f0 00000001"));
  }
}

// Libtiff and others take a block of an odd side as whole, with samples beyond the image.
TEST(TiffFormat, AnOddSideEndsInHalfBlocksThatKeepEverySample) {
  TiffMemoryFrame frame;
  frame.planes = {test::hex("a1 a2 a3  b1 b2 b3  c1 c2 c3"), test::hex("40"), test::hex("50")};
  const Bytes file = fileOf({3, 3, ChunkyYCbCr}, frame);
  // The 3 x 3 image becomes 2 x 2 blocks. Missing columns and rows repeat the last sample, as in
  // a3a3b3b3 and c1c2c1c2, and the single chroma pair (3 / 2 = 1) serves all four blocks.
  EXPECT_EQ(dataOf(file), test::hex("a1a2b1b2 4050  a3a3b3b3 4050  c1c2c1c2 4050  c3c3c3c3 4050"));
  // Two strips of two rows, with their offsets listed at 200 (0xc8) and their sizes at 212 (0xd4).
  // A strip has 2 blocks of 6 bytes, so the second one starts at 288 + 12 = 300 (0x12c).
  EXPECT_EQ(Bytes(file.begin() + 70, file.begin() + 118),
            test::hex("0111 0004 00000002 000000c8  0115 0003 00000001 00030000  0116 0004 00000001 00000002"
                      "0117 0004 00000002 000000d4"));
  EXPECT_EQ(Bytes(file.begin() + 200, file.begin() + 208), test::hex("00000120 0000012c"));
  EXPECT_EQ(Bytes(file.begin() + 212, file.begin() + 220), test::hex("0000000c 0000000c"));

  // What lies beyond the image, and the chroma of half blocks, have no place in the frame.
  Bytes written = file;
  const Bytes data = test::hex("a1a2b1b2 4050  a3eeb3ee 9998  c1c2eeee 9796  c3eeeeee 9594");
  std::ranges::copy(data, written.begin() + kTiffHeaderSize);
  const TiffMemoryFrame read = decoded(written);
  EXPECT_TRUE(read.succeeded());
  EXPECT_EQ(read.planes, frame.planes);
}

TEST(TiffFormat, ACutTransferIsNeverReportedComplete) {
  for (const TiffLayout layout : kLayouts) {
    const TiffImage image = {4, 4, layout};
    const Bytes file = fileOf(image);
    // Runs from one byte short of the header to one byte short of the file, so a cut inside the
    // header, right after it and at each point of the data is tried for reading and for writing.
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
  // The offsets hit the mark of the byte order (0), the type of the width (12), its value and the
  // height entry after it (18), the compression (54), the strip offset (78) and the planar
  // configuration (150). 65535 x 65535 x 3 passes 4 GB. In 32 bits, fffffffe plus the 8 data bytes
  // wraps to 6, which would seem to lie inside the file.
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
    // A 4 x 4 image has 16 luma samples, so 15 is one too few for the interleaved layouts. The
    // other two get along with small blocks, so they are offered none at all.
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
  // Refused are a layout outside the enum, a side above 65535 and a file above 4 GB. The 5 x 3
  // image set before stays in force, as the sizes further down show.
  EXPECT_FALSE(codec.setImage(4, 4, static_cast<TiffLayout>(4)));
  EXPECT_FALSE(codec.setImage(65536, 1, Grey));
  EXPECT_FALSE(codec.setImage(65535, 65535, Rgb));

  stream.file = fileOf({4, 2, Rgb});
  ASSERT_TRUE(codec.startDecode(frame));
  // The size is 0 while a decode is running, and until it ends a new image, a second transfer and
  // a load from memory are refused.
  EXPECT_EQ(codec.imageFileSize(), 0U);
  EXPECT_FALSE(codec.setImage(2, 2, Grey));
  EXPECT_FALSE(codec.startEncode(frame));
  EXPECT_FALSE(test::loadTiff(codec, stream.file, stream.file.size()));
  stream.run(TiffStreamIfc::Event::Aborted);
  // The abort brings back the image that was set: 288 + 15 Y + 2 Cb + 2 Cr = 307. The file being
  // read would have 288 + 24 = 312.
  EXPECT_EQ(codec.imageFileSize(), 307U);

  stream.accepts = false;
  // The start returns true even though the stream turns the transfer down; the failure arrives as
  // an outcome of the frame.
  EXPECT_TRUE(codec.startDecode(frame));
  EXPECT_EQ(codec.imageFileSize(), 307U);

  stream.accepts = true;
  frame.planes = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(codec.startEncode(frame));
    stream.run();
    EXPECT_EQ(stream.file.size(), 307U);
  }
  // The aborted decode and the one the stream turned down give false, the two encodes true. Calls
  // that returned false at the start leave no outcome.
  EXPECT_EQ(frame.outcomes, (std::vector{false, false, true, true}));
}

TEST(TiffFormat, LooksUpPixelsOfAGreyFile) {
  const Bytes file = fileOf({4, 2, Grey});
  C_Tiff_Format codec(nullptr);
  ASSERT_TRUE(test::loadTiff(codec, file, file.size()));
  // Column 2 of row 1 is sample 1 * 4 + 2 = 6 of the data. A row below the image gives 0.
  EXPECT_EQ(codec.sampleAt(2, 1), file[kTiffHeaderSize + 6]);
  EXPECT_EQ(codec.sampleAt(0, 2), 0);

  // Refused are data one byte shorter than the stated size and a stated size below that of the
  // header. The earlier file is then no longer looked up: the sample was 121 and is now 0.
  EXPECT_FALSE(test::loadTiff(codec, std::span(file).first(file.size() - 1), file.size()));
  EXPECT_FALSE(test::loadTiff(codec, file, kTiffHeaderSize - 1));
  EXPECT_EQ(codec.sampleAt(2, 1), 0);
}

}  // namespace
