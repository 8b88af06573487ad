#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace QZOD {

// How the scores of all windows of a picture are spread.
class ScoreHistogram {
 public:
  void add(int32_t score) { ++m_counts[score / kBinWidth + kZeroBin]; }

  // Moves the most frequent score, which is the background's, a third of the way to 0. Added to all scores, it lets
  // the weaker windows around an object take part in the grouping.
  int32_t secondPassOffset() const;

 private:
  static constexpr int32_t kZeroBin = 64;
  static constexpr int32_t kBinWidth = 1 << 25;
  static_assert(INT32_MIN / kBinWidth + kZeroBin >= 0 && INT32_MAX / kBinWidth < kZeroBin, "every score has a bin");

  std::array<uint32_t, 2 * kZeroBin> m_counts{};
};

// A text chart with one column per count: ten rows of bars, the sign of the column's scores, and the count's digits.
std::string histogramChart(std::span<const uint32_t> counts);

}  // namespace QZOD
