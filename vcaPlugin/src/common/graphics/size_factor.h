#pragma once

#include <cmath>
#include <cstdint>

// The frame for which line widths, dashes and handles are stated.
inline constexpr uint16_t kUnitFrameWidth = 176;
inline constexpr uint16_t kUnitFrameHeight = 144;

// By how much they grow in a frame of this size.
inline float sizeFactorOf(uint32_t width, uint32_t height) {
  return static_cast<float>(std::sqrt(static_cast<double>(width) * height / (kUnitFrameWidth * kUnitFrameHeight)));
}
