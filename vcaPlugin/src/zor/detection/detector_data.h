#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcaPlugin/src/zor/base/fixed_array.h"
#include "vcaPlugin/src/zor/geometry.h"
#include "vcaPlugin/src/zor/hog/hog_cell.h"

// A trained detector: a linear function of a patch's descriptor, in fixed point.
struct HoGDetectorData {
  uint32_t detectorId = 0;
  uint32_t width = 0;  // the patch, in pixels of the working picture
  uint32_t height = 0;
  int32_t bias = 0;
  std::array<int16_t, QZOD::kMaxDescriptorLength> weights{};  // in descriptor order

  ZORSize patchSize() const { return {width, height}; }
  bool operator==(const HoGDetectorData&) const = default;
};

struct ZORDetectorConfig {
  bool enabled = false;
  bool fullResolution = false;
  bool halfResolution = false;
  bool groupingEnabled = false;
  float overlapRatio = 0;  // this and the next two steer groupDetections()
  uint32_t minimumGroupSize = 0;
  int32_t minimumScore = 0;
  uint32_t detectorId = 0;
  ZORRect region{0, 0, kZORUnit, kZORUnit};
};

// A rectangle in pixels of the working picture.
struct HoGBox {
  // The values of boxes to train on.
  static constexpr int32_t kPositive = 0;
  static constexpr int32_t kNegative = 2;

  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t value = 0;  // of a hit: its score

  ZORSize size() const { return {static_cast<uint32_t>(width), static_cast<uint32_t>(height)}; }
  bool operator==(const HoGBox&) const = default;
};

namespace QZOD {

inline constexpr size_t kMaxRawHits = 1000;
inline constexpr size_t kMaxResults = 100;

using RawHits = FixedArray<HoGBox, kMaxRawHits>;
using DetectionResults = FixedArray<HoGBox, kMaxResults>;

}  // namespace QZOD
