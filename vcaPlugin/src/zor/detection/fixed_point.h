#pragma once

#include <cstdint>
#include <span>

#include "vcaPlugin/src/zor/hog/hog_feature.h"

// The integer form of a detector, as cameras run it: products of features and 16-bit weights are summed in one 32-bit
// lane per orientation bin.
namespace QZOD {

// Scales as far up as the weights, the lanes and the bias allow without overflow. `fixedWeights` is at least as long
// as `weights`; its surplus becomes 0.
void convertDetectorToNeonFixedPoint(std::span<const float> weights, float bias, std::span<int16_t> fixedWeights,
                                     int32_t& fixedBias);

// An eighth of each lane and of the bias, added up modulo 2^32. There is one weight for every value of the window.
int32_t fixedPointScore(FeatureGrid window, const int16_t* weights, int32_t bias);

inline int32_t wrappingAdd(int32_t a, int32_t b) { return static_cast<int32_t>(int64_t{a} + b); }

}  // namespace QZOD
