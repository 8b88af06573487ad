#pragma once

#include <cstdint>

// The sizes, in pixels, between which the operator may draw a sample.
inline constexpr int32_t kMinRectangleSide = 32;
inline constexpr int32_t kMaxSampleWidth = 256;
inline constexpr int32_t kMaxSampleHeight = 128;
inline constexpr int32_t kMaxSampleArea = 16447;

constexpr bool exceedsSampleLimits(int64_t width, int64_t height) {
  return width > kMaxSampleWidth || height > kMaxSampleHeight || width * height > kMaxSampleArea;
}
