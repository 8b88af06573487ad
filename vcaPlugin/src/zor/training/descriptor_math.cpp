/*
 * Arithmetic between float vectors and fixed-point descriptors, the basis of training and of
 * comparing samples. Both basic functions run over the descriptor's length, so a longer vector,
 * such as the fixed array of an expanded descriptor, may be passed.
 */
#include "vcaPlugin/src/zor/training/descriptor_math.h"

#include <cmath>

#include "vcaPlugin/src/zor/base/simd.h"

namespace QZOD {

float dot(std::span<const float> vector, Descriptor descriptor) {
  using simd::F32x4, simd::load;

  // One sum for each value of a cell, so that no addition waits for the one before it.
  std::array<F32x4, kCellValues / 4> sums{};
  for (size_t cell = 0; cell < descriptor.size(); cell += kCellValues) {
    for (size_t block = 0; block < kBlocks; ++block) {
      // Each block holds eight values, split into two sums of four floats.
      const size_t i = cell + block * kBins;
      const auto features = load<simd::U16x8>(&descriptor[i]);
      sums[2 * block] += load<F32x4>(&vector[i]) * simd::lowToFloat(features);
      sums[2 * block + 1] += load<F32x4>(&vector[i + 4]) * simd::highToFloat(features);
    }
  }

  F32x4 total{};
  for (const F32x4 sum : sums) total += sum;
  return (total[0] + total[1] + total[2] + total[3]) / kFeatureOne;
}

void addScaled(std::span<float> vector, float factor, Descriptor descriptor) {
  const float step = factor / kFeatureOne;
  for (size_t i = 0; i < descriptor.size(); ++i) vector[i] += step * descriptor[i];
}

ExpandedDescriptor::ExpandedDescriptor(Descriptor descriptor) {
  // The array starts at zero, so adding with factor 1 leaves the plain scaled values: 16384
  // becomes 0.5.
  addScaled(m_values, 1, descriptor);
  m_squaredNorm = dot(m_values, descriptor);
}

float ExpandedDescriptor::cosineSimilarity(Descriptor other, float otherSquaredNorm) const {
  // The product of the norms is taken in double, which keeps it from overflowing or vanishing in
  // float.
  return static_cast<float>(dot(m_values, other) / std::sqrt(double{m_squaredNorm} * otherSquaredNorm));
}

}  // namespace QZOD
