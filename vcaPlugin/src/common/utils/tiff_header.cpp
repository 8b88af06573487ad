/*
 * Writes and reads a header whose entries and values have fixed places, so that the image data can
 * start at a known offset. One table of fields serves both directions: putField() stores numbers
 * in the entry or at the field's own offset, and readField() looks for the tag in the same entry.
 * buildTiffHeader() derives the strips from the image's layout, and parseTiffHeader() maps the
 * codes in the file back to a layout.
 */
#include "vcaPlugin/src/common/utils/tiff_header.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

namespace {

constexpr uint32_t kBigEndianMagic = 0x4D4D002A;  // "MM", 42
constexpr uint32_t kDirectoryOffset = 8;
constexpr uint32_t kFirstEntryOffset = 10;
constexpr uint32_t kEntrySize = 12;

constexpr uint32_t kUncompressed = 1;
constexpr uint32_t kGrey = 1, kRgb = 2, kYCbCr = 6;
constexpr uint32_t kChunky = 1, kPlanar = 2;
constexpr uint32_t kInch = 2;

// Studio range, in which the planes hold their samples: Y from 16 (black) to 235 (white), Cb and Cr from 16 to 240 with
// 128 for no colour. As rationals.
constexpr std::array<uint32_t, 12> kStudioRange = {16, 1, 235, 1, 128, 1, 240, 1, 128, 1, 240, 1};

enum class Type : uint16_t { Short = 3, Long = 4, Rational = 5 };

// An entry of the directory. The index follows the ascending tags that TIFF demands. The largest
// directory, 15 entries, ends at 10 + 15 * 12 = 190; four zero bytes there say that no other
// directory follows, and the values begin at 194.
struct Field {
  uint16_t index;
  uint16_t tag;
  Type type;
  uint32_t valuesOffset = 0;  // Where the values go when they do not fit into the entry.
};

constexpr Field kImageWidth = {0, 256, Type::Short};
constexpr Field kImageLength = {1, 257, Type::Short};
// The value areas adjoin: three Shorts take 194 to 199, three Longs 200 to 211, and the last area,
// twelve numbers from 240, ends at 288, the header's size.
constexpr Field kBitsPerSample = {2, 258, Type::Short, 194};
constexpr Field kCompression = {3, 259, Type::Short};
constexpr Field kPhotometricInterpretation = {4, 262, Type::Short};
constexpr Field kStripOffsets = {5, 273, Type::Long, 200};
constexpr Field kSamplesPerPixel = {6, 277, Type::Short};
constexpr Field kRowsPerStrip = {7, 278, Type::Long};
constexpr Field kStripByteCounts = {8, 279, Type::Long, 212};
constexpr Field kXResolution = {9, 282, Type::Rational, 224};
constexpr Field kYResolution = {10, 283, Type::Rational, 232};
constexpr Field kPlanarConfiguration = {11, 284, Type::Short};
constexpr Field kResolutionUnit = {12, 296, Type::Short};
constexpr Field kYCbCrSubSampling = {13, 530, Type::Short};
constexpr Field kReferenceBlackWhite = {14, 532, Type::Rational, 240};

struct LayoutCode {
  TiffLayout layout;
  uint32_t photometric;
  uint32_t planar;
};

// A layout is written with its first line.
constexpr std::array<LayoutCode, 5> kLayoutCodes = {{{TiffLayout::Grey, kGrey, kChunky},
                                                     {TiffLayout::PlanarYCbCr, kYCbCr, kPlanar},
                                                     {TiffLayout::ChunkyYCbCr, kYCbCr, kChunky},
                                                     {TiffLayout::Rgb, kRgb, kChunky},
                                                     {TiffLayout::Grey, kGrey, kPlanar}}};

uint32_t entryOffset(const Field& field) { return kFirstEntryOffset + field.index * kEntrySize; }

// A rational takes two numbers.
void putField(std::span<uint8_t> header, const Field& field, const std::vector<uint32_t>& numbers) {
  C_VCDBitWriter entry(header.subspan(entryOffset(field), kEntrySize));
  entry.putU16(field.tag);
  entry.putU16(static_cast<uint16_t>(field.type));
  entry.putU32(field.type == Type::Rational ? numbers.size() / 2 : numbers.size());

  const int bits = field.type == Type::Short ? 16 : 32;
  // Up to two Shorts or one Long fit. A single Short takes the first two bytes, and the others
  // keep the zeros that buildTiffHeader() filled in. A Rational needs 64 bits or more and goes
  // outside.
  const bool fitsEntry = numbers.size() * bits <= 32;
  if (!fitsEntry) entry.putU32(field.valuesOffset);
  C_VCDBitWriter outside(header.subspan(field.valuesOffset));
  for (const uint32_t number : numbers) (fitsEntry ? entry : outside).putBits(number, bits);
}

// The value in the entry itself; nothing when the entry has another tag.
std::optional<uint32_t> readField(std::span<const uint8_t> header, const Field& field) {
  C_VCDBitReader entry(header.subspan(entryOffset(field), kEntrySize));
  if (entry.takeU16() != field.tag) return std::nullopt;
  const auto type = static_cast<Type>(entry.takeU16());
  entry.takeU32();
  // A Short is accepted for a Long field too, and stands in the first half of the value.
  if (type == Type::Short) return entry.takeU16();
  if (type == field.type) return entry.takeU32();
  return std::nullopt;
}

// A chunky image has two strips, and readers refuse a strip that ends within a row of blocks. An image of one row of
// blocks leaves the second strip empty.
uint32_t rowsPerStrip(const TiffImage& image) {
  // A height of 10 makes 5 rows of blocks, and the first strip takes 3 of them, so 6 rows of
  // pixels.
  const uint32_t blockRows = (image.height + 1) / 2;
  return image.layout == TiffLayout::ChunkyYCbCr ? (blockRows + 1) / 2 * 2 : image.height;
}

std::vector<uint32_t> stripSizes(const TiffImage& image) {
  const auto total = static_cast<uint32_t>(image.dataSize());
  const uint32_t chroma = (image.width / 2) * (image.height / 2);
  switch (image.layout) {
    case TiffLayout::PlanarYCbCr: return {total - 2 * chroma, chroma, chroma};
    case TiffLayout::ChunkyYCbCr: {
      // At 4 x 10 pixels the total is 60 bytes; the first strip's 6 rows take 36 and the second
      // strip 24.
      const uint32_t first = TiffImage{image.width, rowsPerStrip(image), image.layout}.dataSize();
      return {first, total - first};
    }
    default: return {total};
  }
}

std::vector<uint32_t> stripOffsets(std::vector<uint32_t> sizes) {
  uint32_t offset = kTiffHeaderSize;
  // Each size gives way to the running offset and is then added to it: 16, 4, 4 becomes 288, 304,
  // 308.
  for (uint32_t& strip : sizes) offset += std::exchange(strip, offset);
  return sizes;
}

}  // namespace

bool TiffImage::isValid() const {
  // The sides are stored as Shorts. Even then the data may exceed 32 bits, hence the 64-bit sum.
  return layout <= TiffLayout::Rgb && width <= UINT16_MAX && height <= UINT16_MAX &&
         kTiffHeaderSize + dataSize() <= UINT32_MAX;
}

uint64_t TiffImage::dataSize() const {
  // For 5 x 3 pixels the layouts take 15 bytes in grey, 19 planar, 36 in blocks and 45 in RGB:
  // planar chroma rounds down while blocks round up.
  const uint64_t pixels = uint64_t{width} * height;
  const uint64_t chromaSamples = uint64_t{width / 2} * (height / 2);
  const uint64_t blocks = uint64_t{(width + 1) / 2} * ((height + 1) / 2);
  switch (layout) {
    case TiffLayout::Grey: return pixels;
    case TiffLayout::PlanarYCbCr: return pixels + 2 * chromaSamples;
    case TiffLayout::ChunkyYCbCr: return 6 * blocks;
    case TiffLayout::Rgb: return 3 * pixels;
  }
  return 0;
}

void buildTiffHeader(const TiffImage& image, std::span<uint8_t, kTiffHeaderSize> header) {
  // The layout's value is the index, so the first four lines of the table must keep the order of
  // TiffLayout. The fifth is for reading: with one sample per pixel, both planar codes mean the
  // same.
  const LayoutCode& code = kLayoutCodes[static_cast<size_t>(image.layout)];
  const uint32_t samples = code.photometric == kGrey ? 1 : 3;
  // The YCbCr entries come last, so the other layouts simply end the directory two entries
  // earlier.
  const Field& lastField = code.photometric == kYCbCr ? kReferenceBlackWhite : kResolutionUnit;

  std::fill(header.begin(), header.end(), 0);
  C_VCDBitWriter start(header);
  start.putU32(kBigEndianMagic);
  start.putU32(kDirectoryOffset);
  start.putU16(lastField.index + 1);

  putField(header, kImageWidth, {image.width});
  putField(header, kImageLength, {image.height});
  putField(header, kBitsPerSample, std::vector<uint32_t>(samples, 8));
  putField(header, kCompression, {kUncompressed});
  putField(header, kPhotometricInterpretation, {code.photometric});
  putField(header, kStripOffsets, stripOffsets(stripSizes(image)));
  putField(header, kSamplesPerPixel, {samples});
  putField(header, kRowsPerStrip, {rowsPerStrip(image)});
  putField(header, kStripByteCounts, stripSizes(image));
  putField(header, kXResolution, {50, 1});
  putField(header, kYResolution, {50, 1});
  putField(header, kPlanarConfiguration, {code.planar});
  putField(header, kResolutionUnit, {kInch});
  if (code.photometric == kYCbCr) {
    putField(header, kYCbCrSubSampling, {2, 2});
    putField(header, kReferenceBlackWhite, {kStudioRange.begin(), kStudioRange.end()});
  }
}

std::optional<TiffHeader> parseTiffHeader(std::span<const uint8_t, kTiffHeaderSize> header) {
  if (C_VCDBitReader(header).takeU32() != kBigEndianMagic) return std::nullopt;
  const std::optional<uint32_t> width = readField(header, kImageWidth);
  const std::optional<uint32_t> height = readField(header, kImageLength);
  const auto* const code = std::find_if(kLayoutCodes.begin(), kLayoutCodes.end(), [&](const LayoutCode& candidate) {
    return readField(header, kPhotometricInterpretation) == candidate.photometric &&
           readField(header, kPlanarConfiguration) == candidate.planar;
  });
  if (!width || !height || code == kLayoutCodes.end() || readField(header, kCompression) != kUncompressed) {
    return std::nullopt;
  }

  const TiffImage image = {*width, *height, code->layout};
  // A grey file may have its data elsewhere; the other layouts are taken to start right after the
  // header.
  const std::optional<uint32_t> dataOffset =
      image.layout == TiffLayout::Grey ? readField(header, kStripOffsets) : kTiffHeaderSize;
  if (!image.isValid() || !dataOffset) return std::nullopt;
  return TiffHeader{image, *dataOffset};
}
