/*
 * Sync points pair a 32-bit tick counter with an absolute time, and these tests pin down when the
 * queue reports a new point, which ones it keeps and how it converts ticks between them.
 */
#include "ruleengine/vcd/sync/time_sync_queue.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kEpoch = 50'000'000'000;

TEST(TimeSyncQueue, ASteadyStreamNeedsOnePointEvenAcrossTheWrap) {
  C_VCDTimeSyncQueue queue;
  EXPECT_EQ(queue.toAbsoluteTime(1234), 0U);
  constexpr uint32_t kStart = 0xFFFF0000;
  for (uint32_t ticks = 0; ticks < 360000; ticks += 3600) {
    // The counter wraps after 65,536 ticks, within the nineteenth step. Only the first point is
    // reported as new; the later ones agree with it and merely move last() forward.
    EXPECT_EQ(queue.addSyncPoint({kStart + ticks, kEpoch + ticks}), ticks == 0);
  }
  EXPECT_EQ(queue.size(), 1U);
  EXPECT_EQ(queue.last().time, kEpoch + 356400);
  EXPECT_EQ(queue.toAbsoluteTime(kStart - 10), kEpoch - 10);
  EXPECT_EQ(queue.toAbsoluteTime(kStart + 400000), kEpoch + 400000);
}

TEST(TimeSyncQueue, AJumpKeepsTheOldMappingForThePast) {
  C_VCDTimeSyncQueue queue;
  queue.addSyncPoint({1000, kEpoch});
  EXPECT_FALSE(queue.addSyncPoint({2000, kEpoch + 1000 + 170}));
  // The third point is one tick off the second but 171 off the first, and that is what counts; 170
  // still passes.
  EXPECT_TRUE(queue.addSyncPoint({3000, kEpoch + 2000 + 171}));
  EXPECT_EQ(queue.size(), 3U);
  EXPECT_EQ(queue.toAbsoluteTime(1000), kEpoch);
  EXPECT_EQ(queue.toAbsoluteTime(1500), kEpoch + 500 + 170);
  EXPECT_EQ(queue.toAbsoluteTime(2500), kEpoch + 1500 + 171);

  EXPECT_FALSE(queue.addSyncPoint({1000, kEpoch})) << "a repetition";
  EXPECT_EQ(queue.last().rtpTime, 3000U);
}

TEST(TimeSyncQueue, DropsPointsOutsideItsWindow) {
  C_VCDTimeSyncQueue queue(/*windowSeconds=*/1, /*maxDeviation=*/0);
  queue.addSyncPoint({0, kEpoch});
  queue.addSyncPoint({1, kEpoch + 90000});
  EXPECT_EQ(queue.size(), 2U);
  queue.addSyncPoint({5, kEpoch + 90001});
  EXPECT_EQ(queue.size(), 2U);
  // The oldest point is now 9000 ahead of the new one and stays, which shields the next, 9001
  // ahead.
  queue.addSyncPoint({6, kEpoch + 90001 - 9001});
  EXPECT_EQ(queue.size(), 3U) << "only the oldest points are judged";
  queue.addSyncPoint({7, kEpoch});
  EXPECT_EQ(queue.size(), 1U);
}

TEST(TimeSyncQueue, StaysBoundedWhileTheAbsoluteClockStandsStill) {
  C_VCDTimeSyncQueue queue;
  // With equal times no point ever leaves the window, so only the fixed limit can stop the growth.
  for (uint32_t i = 0; i < C_VCDTimeSyncQueue::kMaxPoints + 10; ++i) queue.addSyncPoint({i * 3600, kEpoch});
  EXPECT_EQ(queue.size(), C_VCDTimeSyncQueue::kMaxPoints);
}

}  // namespace
