#include "vcaPlugin/src/zor/detection/grouping.h"

#include <algorithm>
#include <utility>

namespace QZOD {
namespace {

struct Group {
  uint32_t size = 1;
  bool suppressed = false;
};

// A selection sort, because the order in which it leaves equal scores decides which of them survives.
void sortBestFirst(RawHits& hits) {
  for (HoGBox* hit = hits.begin(); hit != hits.end(); ++hit) {
    std::iter_swap(hit, std::ranges::max_element(hit, hits.end(), {}, &HoGBox::value));
  }
}

bool overlap(const HoGBox& a, const HoGBox& b, float ratio) {
  const int64_t width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const int64_t height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  if (width < 1 || height < 1) return false;
  return static_cast<float>(width * height) > static_cast<float>(std::min(a.size().area(), b.size().area())) * ratio;
}

void absorb(Group& winner, Group& loser) {
  winner.size += std::exchange(loser.size, 0);
  loser.suppressed = true;
}

}  // namespace

void groupDetections(RawHits& hits, int32_t minimumScore, uint32_t minimumGroupSize, float overlapRatio) {
  sortBestFirst(hits);
  if (minimumScore > 0) {
    hits.truncate(std::ranges::count_if(hits, [minimumScore](const HoGBox& hit) { return hit.value >= minimumScore; }));
  }
  if (minimumGroupSize == 0) return;

  // A suppressed hit goes on suppressing others, so a chain of overlapping hits collapses into its best one.
  FixedArray<Group, kMaxRawHits> groups;
  groups.resize(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    for (size_t j = i + 1; j < hits.size(); ++j) {
      if (!overlap(hits[i], hits[j], overlapRatio)) continue;
      if (hits[i].value > hits[j].value) {
        absorb(groups[i], groups[j]);
      } else {
        absorb(groups[j], groups[i]);
      }
    }
  }

  size_t kept = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    if (!groups[i].suppressed && groups[i].size >= minimumGroupSize) hits[kept++] = hits[i];
  }
  hits.truncate(kept);
}

}  // namespace QZOD
