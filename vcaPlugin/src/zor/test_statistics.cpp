/*
 * Judges hits against ground-truth boxes in one pass, then lists the boxes that no hit has claimed
 * as misses. The summary is computed from the sizes of the three resulting lists.
 */
#include "vcaPlugin/src/zor/test_statistics.h"

#include <fmt/core.h>

#include <algorithm>
#include <bitset>
#include <cstdlib>

namespace {

float percentage(size_t part, size_t whole) { return static_cast<float>(part * 100) / static_cast<float>(whole); }

}  // namespace

bool matchesTestBox(const ZORRect& box, const ZORRect& hit, ZORTestRange range) {
  const auto distance = [](uint16_t a, uint16_t b) { return std::abs(a - b); };
  return distance(box.x, hit.x) <= range.dx && distance(box.y, hit.y) <= range.dy;
}

TestStatistics::TestStatistics(std::span<const ZORRect> hits, const ZORBoxList& truth, ZORTestRange range) {
  // One bit for each truth box, at the same index. Where boxes lie close together, a hit matching
  // two of them goes to the first even if that is claimed, and the second may end as a miss.
  std::bitset<ZORBoxList::kCapacity> claimed;
  for (const ZORRect& hit : hits) {
    const auto matches = [&](const ZORRect& box) { return matchesTestBox(box, hit, range); };
    const size_t index = std::ranges::find_if(truth.boxes, matches) - truth.boxes.begin();
    if (index == truth.boxes.size()) {
      falsePositives.boxes.append(hit);
    } else if (!claimed[index]) {
      claimed.set(index);
      truePositives.boxes.append(hit);
    }
  }
  for (size_t index = 0; index < truth.boxes.size(); ++index) {
    if (!claimed[index]) falseNegatives.boxes.append(truth.boxes[index]);
  }
}

std::string TestStatistics::summary() const {
  const size_t tp = truePositives.boxes.size();
  const size_t fp = falsePositives.boxes.size();
  const size_t fn = falseNegatives.boxes.size();
  std::string line = fmt::format("TP: {} FP: {} FN: {}", tp, fp, fn);
  // Both divisors must be above zero. With 3 true positives, 1 false positive and 2 misses, recall
  // is 60.00 and precision 75.00.
  if (tp + fn > 0 && tp + fp > 0) {
    line +=
        fmt::format(" TPR, Recall: {:.2f} PPV, Precision: {:.2f}", percentage(tp, tp + fn), percentage(tp, tp + fp));
  }
  return line + '\n';
}
