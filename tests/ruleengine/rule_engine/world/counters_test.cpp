/*
 * Tests the counter block on its own, without a world: how counters step, stop or wrap, when their
 * changes are due for the stream and for the engine, and how they are packed into a report. Steps
 * come by event number, and clearCounterChanges() closes a frame, so values and flags are read
 * before it.
 */
#include "ruleengine/rule_engine/world/counters.h"

#include <gtest/gtest.h>

#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "tests/support/bytes.h"

namespace {

// Reported, and stepped by the script's event 7.
VCAConfigCounterSettings counter(uint16_t number, uint32_t start, uint32_t end, bool cyclic = false) {
  return {.id = number, .eventId = 0x20007, .start = start, .end = end, .report = 1, .mode = cyclic, .name = {'A'}};
}

TEST(Counters, StopOrWrapAtTheirEnd) {
  C_VCDCounterBlock block;
  ASSERT_TRUE(block.configureCounter(counter(1, 0, 3)) && block.configureCounter(counter(32, 10, 13, true)));
  // 0 and 33 are out of range, and 1 is already taken.
  for (const uint16_t refused : {0, 1, 33}) EXPECT_FALSE(block.configureCounter(counter(refused, 0, 9)));
  block.stepCounters(6);
  for (int i = 0; i < 5; ++i) block.stepCounters(7);
  EXPECT_EQ(block.valueOf(1), 3U);
  // Five steps from 10 run past the end at 13, and the wrap waits until the changes are cleared.
  // It then takes off end - start = 3, which leaves 12.
  EXPECT_EQ(block.valueOf(32), 15U);
  block.clearCounterChanges();
  EXPECT_EQ(block.valueOf(32), 12U);

  // A value below the start is raised to it.
  EXPECT_TRUE(block.setValue(32, 2));
  EXPECT_EQ(block.valueOf(32), 10U);
  EXPECT_TRUE(block.setValue(32, 99));
  EXPECT_EQ(block.reportedCounter(1).m_wraps, 1U);
  EXPECT_FALSE(block.setValue(33, 1));
  block.restartCounters();
  EXPECT_EQ(block.valueOf(1), 0U);
  EXPECT_EQ(block.valueOf(32), 10U);

  // A number that stays at the end has wrapped once, however often it is given.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(block.setValue(32, 13));
  EXPECT_EQ(block.valueOf(32), 13U);
}

TEST(Counters, PaceTheirReports) {
  C_VCDCounterBlock block;
  block.configureCounter(counter(1, 0, 100));
  // The engine gets changes more than 90000 ticks after its last report: the step at 2000 waits
  // until 91001. The stream gets each change at once, and a repeat after more than 180000 ticks,
  // at 182001. Time running backwards also makes the stream due.
  const struct {
    uint32_t time;
    bool step;
    bool toStream;
    bool toEngine;
  } kFrames[] = {{1000, true, true, true},     {2000, true, true, false},     {91000, false, false, false},
                 {91001, false, false, true},  {182000, false, false, false}, {182001, false, true, false},
                 {100000, false, true, false}, {50000, true, true, true}};
  for (const auto& frame : kFrames) {
    block.counterNewTime(frame.time);
    if (frame.step) block.stepCounters(7);
    block.counterFrameCheck();
    EXPECT_EQ(block.hasCounterChanges(), frame.toStream) << frame.time;
    EXPECT_EQ(block.isCounterReportDue(), frame.toEngine) << frame.time;
    block.clearCounterChanges();
  }
}

TEST(Counters, AReportHoldsAsManyAsFit) {
  C_VCDCounterBlock block;
  for (uint16_t number = 32; number > 0; --number) block.configureCounter(counter(number, 0x01020304, 0x7FFFFFFF));
  test::Bytes buffer(kCounterValuesSize);
  uint32_t size = kCounterValuesSize - 1;
  EXPECT_FALSE(block.writeReport(buffer.data(), size));
  ASSERT_TRUE(block.writeReport(buffer.data(), ++size));
  // One byte for the count and 70 for each counter: 1 + 28 * 70 = 1961, so 28 of the 32 fit, in
  // the order they were configured.
  EXPECT_EQ(size, 1961U);
  buffer.resize(72);
  EXPECT_EQ(buffer, test::join(test::hex("1c 20 00 0041"), test::Bytes(62), test::hex("01020304 1f")));
}

}  // namespace
