/*
 * Feeds an object history entries and colour histograms and checks the motion sum and the
 * histogram state derived from them.
 */
#include "ruleengine/rule_engine/scene/object_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ObjectState, SumsMotionBackUntilItIsLongEnough) {
  // Summing starts at the newest step: 96 is enough alone, while 95 draws in the 5 before it. Of
  // 70 entries without motion 63 are used.
  const struct {
    std::vector<int16_t> steps;  // oldest first
    int32_t dx;
    uint32_t entries;
  } kCases[] = {
      {{5, 96}, 96, 1},
      {{5, 95}, 100, 2},
      {{1, 1, 1, 1, 1, 1, 1, 1}, 6, 6},
      {{100, 100, 0, 0, 0, 0, 0, 0}, 200, 8},
      {std::vector<int16_t>(70, 0), 0, 63},
  };
  for (const auto& c : kCases) {
    C_VCDObjectState object;
    for (const int16_t step : c.steps) {
      VCDHistoryEntry entry;
      entry.duration = 10;
      entry.motion = {step, 0};
      entry.hasMotion = true;
      object.addHistoryEntry(entry);
    }
    EXPECT_EQ(object.m_motion.dx, c.dx);
    EXPECT_EQ(object.m_motion.duration, c.entries * 10);
  }
}

TEST(ObjectState, CountsOnlyHistogramsThatTellAColour) {
  C_VCDObjectState object;
  object.setHsvHistogram({4, 6});
  EXPECT_EQ(object.m_hsvState, 0);
  // More rounds than a byte has values, so the state must wrap, and it has to skip 0, which stands
  // for no usable histogram.
  for (int i = 0; i < 300; ++i) {
    const uint8_t before = object.m_hsvState;
    object.setHsvHistogram({5, 6});
    ASSERT_NE(object.m_hsvState, before);
    ASSERT_NE(object.m_hsvState, 0);
  }
}

}  // namespace
