#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "vcaPlugin/src/zor/base/fixed_array.h"
#include "vcaPlugin/src/zor/geometry.h"

struct ZORBoxList {
  static constexpr size_t kCapacity = 128;

  explicit ZORBoxList(std::string_view literal) : label(literal) {}

  std::string_view label;
  FixedArray<ZORRect, kCapacity> boxes;
};

// Only the top-left corners are compared.
bool matchesTestBox(const ZORRect& box, const ZORRect& hit, ZORTestRange range);

// A detector's hits, judged against the ground truth. A hit goes to the first box it matches; when an earlier hit has
// claimed that box, it counts nowhere.
struct TestStatistics {
  // There are at most ZORBoxList::kCapacity hits.
  TestStatistics(std::span<const ZORRect> hits, const ZORBoxList& truth, ZORTestRange range);

  // One line with the counts, and with recall and precision where both exist.
  std::string summary() const;

  ZORBoxList truePositives{"tp"};
  ZORBoxList falsePositives{"fp"};
  ZORBoxList falseNegatives{"fn"};
};
