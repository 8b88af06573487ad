#pragma once

#include <algorithm>
#include <cstdint>

// Mean and variance by Welford's method, without keeping the values.
class VCDRunningStatistics {
 public:
  void add(uint64_t value) {
    const auto x = static_cast<float>(value);
    const float delta = x - m_mean;
    m_mean += delta / static_cast<float>(++m_count);
    m_m2 += (x - m_mean) * delta;
    m_min = std::min(m_min, value);
    m_max = std::max(m_max, value);
  }

  float mean() const { return m_mean; }
  uint64_t min() const { return m_min; }
  uint64_t max() const { return m_max; }
  // Of a sample; 0 for fewer than two values.
  float variance() const { return m_count < 2 ? 0 : m_m2 / static_cast<float>(m_count - 1); }

 private:
  uint64_t m_count = 0;
  float m_mean = 0;
  float m_m2 = 0;  // the sum of the squared deviations
  uint64_t m_min = UINT64_MAX;
  uint64_t m_max = 0;
};
