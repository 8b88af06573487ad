#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vcaPlugin/src/common/utils/tiff_header.h"

// Rows of one 8-bit plane in the caller's memory.
struct TiffPlaneBlock {
  std::span<uint8_t> bytes;
  uint32_t pitch = 0;
};

// Y, Cb and Cr, each whole. An image with a side of 1 has no chroma planes and counts as grey.
using TiffPlanes = std::array<TiffPlaneBlock, 3>;

// Between the planes and a piece of the image data of a ChunkyYCbCr or Rgb image (BT.601). The piece starts at that
// offset in the data, on a pixel or block, and lies within them; a cut pixel or block at its end is ignored.
// A block at an odd side is half outside the image: written, its samples there repeat the last column or row, and its
// chroma is that of its neighbour, which the pixels there share; read, both are dropped.
void packTiffPiece(const TiffImage& image, const TiffPlanes& planes, uint32_t offset, std::span<uint8_t> piece);
void unpackTiffPiece(const TiffImage& image, const TiffPlanes& planes, uint32_t offset, std::span<const uint8_t> piece);
