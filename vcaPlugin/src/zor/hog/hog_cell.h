#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcaPlugin/src/zor/geometry.h"

namespace QZOD {

inline constexpr int32_t kCellSize = 8;  // pixels
inline constexpr size_t kBins = 8;       // gradient orientations over 180 degrees
inline constexpr size_t kBlocks = 4;     // the 2 x 2 groups of cells that a cell belongs to
inline constexpr size_t kCellValues = kBlocks * kBins;

// 1.0 in the fixed-point form of a feature.
inline constexpr float kFeatureOne = 32768.0f;
// No feature is larger; the scale of a detector's weights relies on that.
inline constexpr double kFeatureClip = 0.2;

// The features of one cell: its bins, normalised by the upper-left, upper-right, lower-left and lower-right block.
template <class T>
using FeatureCell = std::array<T, kCellValues>;

inline constexpr size_t kMaxDescriptorLength = 2048;
inline constexpr size_t kMaxPatchPixels = 4096;

// The descriptor of a patch is the features of its whole cells, row by row.
inline uint64_t descriptorLength(ZORSize patch) {
  return uint64_t{patch.width / kCellSize} * (patch.height / kCellSize) * kCellValues;
}

// Whether a detector can have this patch: at least one cell, and no more weights than can be stored.
inline bool isUsablePatch(ZORSize patch) { return descriptorLength(patch) > 0 && patch.area() <= kMaxPatchPixels; }

}  // namespace QZOD
