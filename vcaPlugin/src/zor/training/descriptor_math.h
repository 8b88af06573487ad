#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vcaPlugin/src/zor/hog/hog_cell.h"

namespace QZOD {

// Whole cells of fixed-point features. The arithmetic here takes each value divided by 32768.
using Descriptor = std::span<const uint16_t>;

// `vector` is as long as the descriptor.
float dot(std::span<const float> vector, Descriptor descriptor);
void addScaled(std::span<float> vector, float factor, Descriptor descriptor);

// A descriptor in floats, ready to be compared with many others.
class ExpandedDescriptor {
 public:
  explicit ExpandedDescriptor(Descriptor descriptor);

  float squaredNorm() const { return m_squaredNorm; }
  // Not a number when either descriptor is all zeros.
  float cosineSimilarity(Descriptor other, float otherSquaredNorm) const;

 private:
  std::array<float, kMaxDescriptorLength> m_values{};
  float m_squaredNorm;
};

inline float squaredNorm(Descriptor descriptor) { return ExpandedDescriptor(descriptor).squaredNorm(); }

}  // namespace QZOD
