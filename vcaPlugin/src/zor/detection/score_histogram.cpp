/*
 * Derives a score offset from the fullest bin of a histogram, and draws counts as a text chart.
 */
#include "vcaPlugin/src/zor/detection/score_histogram.h"

#include <fmt/core.h>

#include <algorithm>

namespace QZOD {

// Of equally full bins the lowest wins. The division comes first, so the result is a whole number
// of bins: bin 52 gives (64 - 52) / 3 = 4 bin widths, while bins 62 to 66 give 0.
int32_t ScoreHistogram::secondPassOffset() const {
  const auto fullestBin = static_cast<int32_t>(std::ranges::max_element(m_counts) - m_counts.begin());
  return (kZeroBin - fullestBin) / 3 * kBinWidth;
}

std::string histogramChart(std::span<const uint32_t> counts) {
  constexpr uint64_t kBarRows = 10;
  constexpr size_t kDigitRows = 15;
  // At least 1, because with a largest count of 0 the test 0 >= 0 would draw full bars for empty
  // columns.
  const uint32_t largest = std::max(counts.empty() ? 0 : std::ranges::max(counts), 1u);

  std::string chart;
  const auto addRow = [&](auto characterOf) {
    for (size_t column = 0; column < counts.size(); ++column) chart += characterOf(column);
    chart += '\n';
  };
  addRow([](size_t) { return '='; });
  for (uint64_t row = kBarRows; row > 0; --row) {
    addRow([&](size_t column) { return counts[column] * kBarRows >= largest * row ? '#' : ' '; });
  }
  addRow([&](size_t column) { return column < counts.size() / 2 ? '-' : '+'; });
  for (size_t row = 0; row < kDigitRows; ++row) {
    // Each count is padded on the left to 15 characters, more than the 10 digits of a 32-bit
    // number, and its digits read from top to bottom.
    addRow([&](size_t column) { return fmt::format("{:{}}", counts[column], kDigitRows)[row]; });
  }
  addRow([](size_t) { return '='; });
  return chart;
}

}  // namespace QZOD
