#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "vcaPlugin/src/zor/base/fixed_array.h"
#include "vcaPlugin/src/zor/training/sample_set.h"

namespace QZOD {

enum class TrainingStatus : uint32_t { NotTrained = 0, Running = 1, Finished = 2, FinishedWithoutConvergence = 3 };

// A linear support vector machine, trained by stochastic dual coordinate ascent on the hinge loss. The bias is the
// weight of one more feature that is always 1. The same samples always give the same weights.
class SvmSolver {
 public:
  // Runs until the duality gap closes, for 10,000 updates at most. `scores` receives each sample's decision value.
  // The set must not be empty.
  void solve(const SampleSet& samples, std::span<float> scores);
  void clear();

  std::span<const float> weights() const { return m_weights; }
  float bias() const { return m_bias; }
  TrainingStatus status() const { return m_status; }

 private:
  void start(const SampleSet& samples);
  void shuffle(std::minstd_rand& random);
  void ascend(const SampleSet& samples, size_t index);
  double dualityGap(const SampleSet& samples, std::span<float> scores) const;
  float decide(Descriptor descriptor) const { return dot(m_weights, descriptor) + m_bias; }

  TrainingStatus m_status = TrainingStatus::NotTrained;
  float m_bias = 0;
  FixedArray<float, kMaxDescriptorLength> m_weights;
  FixedArray<float, kMaxSamples> m_alpha;      // the dual variables, each multiplied by its label
  FixedArray<float, kMaxSamples> m_curvature;  // of the dual objective along each variable
  FixedArray<uint32_t, kMaxSamples> m_order;
};

}  // namespace QZOD
