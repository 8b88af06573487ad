#pragma once

#include <bit>
#include <cstdint>

constexpr uint32_t bitLength(uint32_t value) { return std::bit_width(value); }

// 0 for 0.
constexpr uint32_t floorLog2(uint32_t value) { return bitLength(value >> 1); }

// A sign bit and the magnitude.
constexpr uint32_t signedBitWidth(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return 1 + bitLength(value < 0 ? 0 - bits : bits);
}

// Copies bit `width` - 1 into those above it. Widths of 0 and from 16 on change nothing.
constexpr int16_t signExtend(int16_t value, uint64_t width) {
  if (width == 0 || width >= 16 || (value >> (width - 1) & 1) == 0) return value;
  return static_cast<int16_t>(value | 0xFFFF << width);
}

// Rounds toward minus infinity, so that a quotient does not depend on which side of 0 its dividend lies: shifting the
// dividend by a multiple of the divisor shifts the quotient alike. The divisor must be positive.
constexpr int64_t floorDivide(int64_t dividend, int64_t divisor) {
  return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

// A count of units of `from` in units of `to`, which must not be 0: rounded up, or to the nearest with halves upwards.
constexpr int64_t rescaleCeil(int32_t value, uint16_t from, uint16_t to) {
  return floorDivide(int64_t{value} * from + to - 1, to);
}
constexpr int64_t rescaleRound(int32_t value, uint16_t from, uint16_t to) {
  return floorDivide(int64_t{value} * from + to / 2, to);
}
// Wraps, as time stamps do.
constexpr uint32_t rescaleTime(uint32_t time, uint32_t from, uint32_t to) {
  return static_cast<uint32_t>((uint64_t{time} * from + to / 2) / to);
}
