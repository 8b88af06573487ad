#include "vcaPlugin/src/zor/detection/fixed_point.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ruleengine/base/saturate.h"
#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/base/simd.h"

namespace QZOD {
namespace {

constexpr double kOne = kFeatureOne;
constexpr double kTwoTo31 = 2147483648.0;

// The ranges of a weight (Q15) and of a lane (Q30).
constexpr double kMaxWeight = (kOne - 1) / kOne;
constexpr double kMinWeight = -1;
constexpr double kMaxLane = (kTwoTo31 - 1) / (kOne * kOne);
constexpr double kMinLane = -2;

constexpr double kBiasTolerance = 10;
// The share of the 32-bit range that a bias gets when it is the bias that limits the scale.
constexpr double kBiasShare = 0.95;

double largestSafeScale(std::span<const float> weights) {
  double largest = 0;
  double smallest = 0;
  std::array<double, kBins> positiveSums{};
  std::array<double, kBins> negativeSums{};
  for (size_t i = 0; i < weights.size(); ++i) {
    const double weight = weights[i];
    largest = std::max(largest, weight);
    smallest = std::min(smallest, weight);
    (weight > 0 ? positiveSums : negativeSums)[i % kBins] += weight;
  }

  double scale = INFINITY;
  const auto keepWithin = [&scale](double limit, double worstCase) {
    if (worstCase != 0) scale = std::min(scale, kOne * limit / worstCase);
  };
  keepWithin(kMaxWeight, largest);
  keepWithin(kMinWeight, smallest);
  keepWithin(kMaxLane, kFeatureClip * std::ranges::max(positiveSums));
  keepWithin(kMinLane, kFeatureClip * std::ranges::min(negativeSums));
  return std::isinf(scale) ? 1 : scale;
}

}  // namespace

void convertDetectorToNeonFixedPoint(std::span<const float> weights, float bias, std::span<int16_t> fixedWeights,
                                     int32_t& fixedBias) {
  double scale = largestSafeScale(weights);
  const double scaledBias = bias * scale * kOne;
  fixedBias = saturate<int32_t>(scaledBias);
  if (!std::isfinite(scaledBias)) {
    detectorLog().warning(
        "HoGSVMTrainingBase::convertDetectorToNeonFixedPoint - Fixed point bias conversion to integer was finally not "
        "successful!");
  } else if (std::abs(scaledBias - fixedBias) > kBiasTolerance) {
    const double shrink = kTwoTo31 / std::abs(scaledBias) * kBiasShare;
    scale *= shrink;
    fixedBias = saturate<int32_t>(scaledBias * shrink);
  }

  std::ranges::fill(fixedWeights, 0);
  for (size_t i = 0; i < weights.size(); ++i) fixedWeights[i] = saturate<int16_t>(weights[i] * scale);
}

int32_t fixedPointScore(FeatureGrid window, const int16_t* weights, int32_t bias) {
  using simd::I16x8, simd::load, simd::multiplyAddPairs, simd::zipHigh, simd::zipLow;

  // Zipping two blocks makes neighbours of their equal bins. Features are clipped, so they can be taken as signed.
  simd::U32x4 lowLanes{};
  simd::U32x4 highLanes{};
  for (uint32_t y = 0; y < window.height; ++y) {
    for (const FeatureCell<uint16_t>& cell : std::span(window.row(y), window.width)) {
      for (size_t i = 0; i < kCellValues; i += 2 * kBins, weights += 2 * kBins) {
        const auto features0 = load<I16x8>(&cell[i]);
        const auto features1 = load<I16x8>(&cell[i + kBins]);
        const auto weights0 = load<I16x8>(weights);
        const auto weights1 = load<I16x8>(weights + kBins);
        lowLanes += multiplyAddPairs(zipLow(features0, features1), zipLow(weights0, weights1));
        highLanes += multiplyAddPairs(zipHigh(features0, features1), zipHigh(weights0, weights1));
      }
    }
  }

  const simd::I32x4 eighths = std::bit_cast<simd::I32x4>(lowLanes) / 8 + std::bit_cast<simd::I32x4>(highLanes) / 8;
  return wrappingAdd(eighths[0] + eighths[1] + eighths[2] + eighths[3], bias / 8);
}

}  // namespace QZOD
