#pragma once

#include <cstdint>

// Relative units: this many span the whole width or height of a picture, whatever its size.
inline constexpr uint32_t kZORUnit = 32768;

// A rectangle in relative units. Only the low 16 bits of each field count.
struct ZORRect {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;

  bool operator==(const ZORRect&) const = default;
};

struct ZORSize {
  uint32_t width = 0;
  uint32_t height = 0;

  uint64_t area() const { return uint64_t{width} * height; }
  bool empty() const { return width == 0 || height == 0; }
  bool operator==(const ZORSize&) const = default;
};

// How far the top-left corner of a hit may lie from that of a test box, in relative units.
struct ZORTestRange {
  int32_t dx = 0;
  int32_t dy = 0;
};
