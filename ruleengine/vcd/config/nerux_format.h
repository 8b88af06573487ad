#pragma once

#include <cstddef>
#include <cstdint>

// The cells into which the block-based analyses divide the frame. Sizes and margins are in pixels.
struct CellGridLayout {
  uint8_t cols = 0;
  uint8_t rows = 0;
  uint8_t cellWidth = 0;
  uint8_t cellHeight = 0;
  uint8_t marginX = 0;
  uint8_t marginY = 0;

  size_t cellCount() const { return size_t{cols} * rows; }

  bool operator==(const CellGridLayout&) const = default;
};

// The grid and the frame size that follow from an algorithm id.
struct NeruxFormat : CellGridLayout {
  uint32_t unit = 4;
  uint32_t width = 0;  // of the frame in which coordinates are counted
  uint32_t height = 0;
  bool normalised = false;

  // 176 x 144 with cells of 8 pixels.
  NeruxFormat();

  // What an id does not determine stays as it is. An unknown variant is logged and gets 176 x 144.
  void setAlgorithm(uint32_t id);
  // Ignored when either is 0.
  void setResolution(uint32_t frameWidth, uint32_t frameHeight);
  bool isNormalised() const { return normalised; }

  // Between pixels and coordinates in which 32768 spans the frame. Pixels outside the frame count as its
  // edge.
  int32_t toPixelX(int32_t x) const;
  int32_t toPixelY(int32_t y) const;
  int32_t toNormalisedX(int32_t x) const;
  int32_t toNormalisedY(int32_t y) const;

  bool equals(const NeruxFormat& other) const { return *this == other; }
  bool operator==(const NeruxFormat&) const = default;
};
