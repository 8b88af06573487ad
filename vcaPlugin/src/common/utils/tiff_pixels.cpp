/*
 * Converts a piece of chunky file data to or from three separate planes. The byte offset of the
 * piece gives its first pixel or block, and a SampleMap then yields pointers to the samples of one
 * after another, so the same lookup serves both directions. A remainder smaller than a pixel or
 * block is left alone.
 */
#include "vcaPlugin/src/common/utils/tiff_pixels.h"

#include <algorithm>

namespace {

constexpr size_t kPixelSize = 3;
constexpr size_t kBlockSize = 6;
constexpr uint8_t kNoChroma = 128;

enum class Direction { ToFile, FromFile };

// Finds the samples in the planes that belong to a pixel or block of the file.
class SampleMap {
 public:
  SampleMap(const TiffImage& image, const TiffPlanes& planes)
      : m_planes(planes),
        m_width(image.width),
        m_height(image.height),
        m_blockColumns((image.width + 1) / 2),
        m_chromaWidth(image.width / 2),
        m_chromaHeight(image.height / 2) {}

  // Y, Cb, Cr. An odd last row or column shares the chroma of its neighbour.
  std::array<uint8_t*, kPixelSize> pixel(uint32_t index) {
    const uint32_t row = index / m_width;
    const uint32_t column = index % m_width;
    // The neutral value stands in for missing chroma. What a read stores there is lost with the
    // map, which the converters take by value.
    if (m_chromaWidth == 0 || m_chromaHeight == 0) return {at(0, row, column), &m_noChroma, &m_noChroma};
    // In a row of 5 pixels the chroma has 2 columns, so pixel 4 uses column 1 instead of 2.
    const uint32_t chromaRow = std::min(row / 2, m_chromaHeight - 1);
    const uint32_t chromaColumn = std::min(column / 2, m_chromaWidth - 1);
    return {at(0, row, column), at(1, chromaRow, chromaColumn), at(2, chromaRow, chromaColumn)};
  }

  // The places of a half block's samples outside the image depend on the direction (see packTiffPiece()).
  std::array<uint8_t*, kBlockSize> block(uint32_t index, Direction direction) {
    const uint32_t row = index / m_blockColumns;
    const uint32_t column = index % m_blockColumns;
    const auto y = [&](uint32_t dy, uint32_t dx) { return place(0, 2 * row + dy, 2 * column + dx, direction); };
    return {y(0, 0), y(0, 1), y(1, 0), y(1, 1), place(1, row, column, direction), place(2, row, column, direction)};
  }

 private:
  uint8_t* at(size_t plane, size_t row, size_t column) const {
    return &m_planes[plane].bytes[row * m_planes[plane].pitch + column];
  }

  uint8_t* place(size_t plane, uint32_t row, uint32_t column, Direction direction) {
    const uint32_t rows = plane == 0 ? m_height : m_chromaHeight;
    const uint32_t columns = plane == 0 ? m_width : m_chromaWidth;
    if (row < rows && column < columns) return at(plane, row, column);
    // Padding from a file goes to a dummy; clamping here would overwrite the samples at the edge.
    if (direction == Direction::FromFile) return &m_outside;
    // Must precede the clamping, where 0 - 1 would wrap around.
    if (rows == 0 || columns == 0) return &m_noChroma;
    // Repeats the edge: in an image 5 wide, column 5 of the last block takes the sample of column
    // 4.
    return at(plane, std::min(row, rows - 1), std::min(column, columns - 1));
  }

  const TiffPlanes& m_planes;
  uint32_t m_width;
  uint32_t m_height;
  uint32_t m_blockColumns;
  uint32_t m_chromaWidth;
  uint32_t m_chromaHeight;
  uint8_t m_noChroma = kNoChroma;
  uint8_t m_outside = 0;
};

void yuvToRgb(SampleMap samples, uint32_t index, std::span<uint8_t> piece) {
  // Coefficients are scaled by 256. The constants in the sums remove the offsets 16 and 128 and
  // add 128 for rounding: for red, -298 * 16 - 409 * 128 + 128 = -56992. Some Y, Cb, Cr triples
  // lie outside RGB, hence the clamp.
  const auto toByte = [](int scaled) { return static_cast<uint8_t>(std::clamp(scaled >> 8, 0, 255)); };
  for (; piece.size() >= kPixelSize; piece = piece.subspan(kPixelSize)) {
    const auto [y, cb, cr] = samples.pixel(index++);
    piece[0] = toByte(298 * *y + 409 * *cr - 56992);
    piece[1] = toByte(298 * *y - 100 * *cb - 208 * *cr + 34784);
    piece[2] = toByte(298 * *y + 516 * *cb - 70688);
  }
}

// A block keeps the chroma of its last pixel.
void rgbToYuv(SampleMap samples, uint32_t index, std::span<const uint8_t> piece) {
  for (; piece.size() >= kPixelSize; piece = piece.subspan(kPixelSize)) {
    const auto [y, cb, cr] = samples.pixel(index++);
    // White gives (220 * 255 + 128) >> 8 = 219, plus 16 is 235. The chroma coefficients sum to 0,
    // so greys give 128, and the results fit a byte without clamping.
    const int red = piece[0], green = piece[1], blue = piece[2];
    *y = ((66 * red + 129 * green + 25 * blue + 128) >> 8) + 16;
    *cb = ((-38 * red - 74 * green + 112 * blue + 128) >> 8) + 128;
    *cr = ((112 * red - 94 * green - 18 * blue + 128) >> 8) + 128;
  }
}

void yuvToBlocks(SampleMap samples, uint32_t index, std::span<uint8_t> piece) {
  for (size_t at = 0; at + kBlockSize <= piece.size();) {
    for (const uint8_t* sample : samples.block(index++, Direction::ToFile)) piece[at++] = *sample;
  }
}

void blocksToYuv(SampleMap samples, uint32_t index, std::span<const uint8_t> piece) {
  for (size_t at = 0; at + kBlockSize <= piece.size();) {
    for (uint8_t* sample : samples.block(index++, Direction::FromFile)) *sample = piece[at++];
  }
}

}  // namespace

void packTiffPiece(const TiffImage& image, const TiffPlanes& planes, uint32_t offset, std::span<uint8_t> piece) {
  // The offset must be a multiple of the pixel or block size. At 100 pixels a row, offset 6144 is
  // pixel 2048, which is row 20, column 48.
  if (image.layout == TiffLayout::Rgb) {
    yuvToRgb({image, planes}, offset / kPixelSize, piece);
  } else {
    yuvToBlocks({image, planes}, offset / kBlockSize, piece);
  }
}

void unpackTiffPiece(const TiffImage& image, const TiffPlanes& planes, uint32_t offset,
                     std::span<const uint8_t> piece) {
  if (image.layout == TiffLayout::Rgb) {
    rgbToYuv({image, planes}, offset / kPixelSize, piece);
  } else {
    blocksToYuv({image, planes}, offset / kBlockSize, piece);
  }
}
