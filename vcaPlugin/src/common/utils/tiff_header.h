#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The fixed header of the uncompressed, big-endian TIFF files of C_Tiff_Format. The image data follow it at once.

constexpr uint32_t kTiffHeaderSize = 288;

// Chroma planes have half the width and half the height, rounded down.
enum class TiffLayout : uint32_t {
  Grey = 0,
  PlanarYCbCr = 1,  // The Y plane, then Cb, then Cr.
  ChunkyYCbCr = 2,  // Y Y Y Y Cb Cr for each 2 x 2 block; an odd side ends in half blocks (see tiff_pixels.h).
  Rgb = 3,
};

struct TiffImage {
  uint32_t width = 0;
  uint32_t height = 0;
  TiffLayout layout = TiffLayout::Grey;

  // Whether a file can describe it: a known layout, 16-bit sides and a 32-bit file size.
  bool isValid() const;
  uint64_t dataSize() const;
};

struct TiffHeader {
  TiffImage image;
  uint32_t dataOffset = kTiffHeaderSize;
};

// The image must be valid.
void buildTiffHeader(const TiffImage& image, std::span<uint8_t, kTiffHeaderSize> header);

// Accepts only headers whose entries stand where buildTiffHeader() puts them, and only valid images.
std::optional<TiffHeader> parseTiffHeader(std::span<const uint8_t, kTiffHeaderSize> header);
