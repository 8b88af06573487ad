/*
 * Runs rule engine stages from two threads: first two stages, each configured and fed by its own
 * thread, then a single stage that one thread feeds while another reads its snapshots. Each drive
 * builds its own rig, so the threads of the first test share just the latch that lets them start
 * together.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "tests/support/stage_rig.h"

namespace {

using test::objectAt;

TEST(StageThreads, TwoStagesAreCreatedAndConfiguredAtOnce) {
  std::latch start(2);
  const auto drive = [&](int number) {
    const std::string id = std::to_string(number);
    const std::string script = std::string(number * 3, '\n') + "//@Task T:2 I:" + id + " \"Gate " + id + "\" {\n" +
                               "Line #1 := { Point(100, 0) Point(100, 360) };" + "external Event #" + id +
                               " := CrossedLine #1; SimpleState #1 := CrossedLine #1 within(0, 1);";
    start.arrive_and_wait();
    test::StageRig rig;
    rig.frame({objectAt(7, 50, 100)});
    for (int round = 0; round < 50; ++round) {
      test::Bytes broken = test::scriptBlob(script + "Event #9 := Event #8;");
      EXPECT_FALSE(rig.stage().setConfiguration(broken));
      EXPECT_TRUE(rig.stage().configurationError().ends_with(" in line " + std::to_string(number * 3 + 3) + "\n"));
      rig.configure(script);
      rig.frame({objectAt(7, round % 2 ? 50 : 150, 100)});
      // Each round moves the object across x = 100, which sets bit 0 for number 1 and bit 1 for
      // number 2.
      EXPECT_EQ(rig.stage().getAlarmMask() & 0xFFFF, 1 << (number - 1));
      EXPECT_EQ(rig.stage().getReadWorldState().getTaskRecord(number)->nameText(), "Gate " + id);
    }
  };
  const std::jthread other(drive, 1);
  drive(2);
}

TEST(StageThreads, AnotherThreadReadsWholeFrames) {
  constexpr uint32_t kFrames = 300;
  test::StageRig rig("external ObjectState #1 := true;");
  const auto snapshot = std::make_unique<C_VCDFrameSnapshot>();
  EXPECT_FALSE(rig.stage().readObjectSnapshot(snapshot.get()));
  // Worked out before the camera thread starts to feed frames through the same rig.
  const uint32_t lastTime = rig.time + kFrames * test::kFrameTicks;

  const std::jthread camera([&] {
    for (uint32_t i = 0; i < kFrames; ++i) rig.frame({objectAt(1, 100, 100), objectAt(2, 200, 100)});
  });
  for (uint32_t seen = 0; seen != lastTime; std::this_thread::yield()) {
    if (!rig.stage().readObjectSnapshot(snapshot.get())) continue;
    // The same frame may be read twice, but never an older one after a newer.
    ASSERT_GE(snapshot->time, seen);
    seen = snapshot->time;
    ASSERT_EQ(snapshot->objectCount, 2);
    for (const uint32_t i : {0, 1}) {
      ASSERT_EQ(snapshot->objects[i].newestEntry().time, seen);
      ASSERT_EQ(snapshot->objects[i].m_objectStates, 1);
    }
  }
}

}  // namespace
