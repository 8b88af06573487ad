/*
 * Checks the copy of the newest frame that the world publishes for readers, and that a reader in
 * another thread never gets parts of two frames. Nothing can be read before the first
 * publishSnapshot, and each later call replaces what was there. Only records of the current frame
 * go in, up to 128 objects.
 */
#include <thread>

#include "tests/ruleengine/rule_engine/world/world_fixture.h"

namespace {

class Snapshot : public WorldTest {
 protected:
  std::unique_ptr<C_VCDFrameSnapshot> snapshot = std::make_unique<C_VCDFrameSnapshot>();
};

TEST_F(Snapshot, HoldsTheFirstCurrentRecordsOfTheNewestFrame) {
  EXPECT_FALSE(world.readObjectSnapshot(snapshot.get()));
  frame(3600, {boxAt(999)});
  world.publishSnapshot();

  stream.beginFrame(7200).object(Object::face(5, {}));
  for (uint32_t i = 0; i < 200; ++i) stream.object(boxAt(i));
  endFrame();
  world.getMotionMapForWrite().cell(1, 1) = 9;
  world.publishSnapshot();
  EXPECT_FALSE(world.readObjectSnapshot(nullptr));
  // Reading does not use the snapshot up, so a second read gives the same.
  for (int reads = 0; reads < 2; ++reads) {
    ASSERT_TRUE(world.readObjectSnapshot(snapshot.get()));
    EXPECT_EQ((Ids{snapshot->time, snapshot->width, snapshot->objectCount, snapshot->faceCount}),
              (Ids{7200, 640, 128, 1}));
    EXPECT_EQ((Ids{snapshot->objects[0].m_id, snapshot->objects[127].m_id, snapshot->faces[0].m_id}), (Ids{0, 127, 5}));
    EXPECT_TRUE(snapshot->motionPresent && snapshot->motionMap.cell(1, 1) == 9);
  }

  // The 200 objects are still in the map, being young enough, but this frame did not carry them.
  frame(10800);
  world.publishSnapshot();
  ASSERT_TRUE(world.readObjectSnapshot(snapshot.get()));
  EXPECT_EQ(snapshot->objectCount, 0U);
  EXPECT_FALSE(snapshot->motionPresent);
}

TEST_F(Snapshot, AnotherThreadSeesOnlyWholeFramesInOrder) {
  constexpr uint32_t kFrames = 500;
  constexpr uint32_t kFrameTicks = 3600;
  const auto objectsIn = [](uint32_t frameNumber) { return frameNumber % 7 + 1; };
  std::thread reader([&] {
    // Ends once the last frame is seen, which nothing replaces afterwards. The same frame may be
    // read repeatedly, hence GE. The object count follows from the frame time, so a mixture of two
    // frames would show.
    for (uint32_t newest = 0; newest < kFrames * kFrameTicks; std::this_thread::yield()) {
      if (!world.readObjectSnapshot(snapshot.get())) continue;
      EXPECT_GE(snapshot->time, newest);
      newest = snapshot->time;
      EXPECT_EQ(snapshot->objectCount, objectsIn(newest / kFrameTicks));
      for (uint32_t i = 0; i < snapshot->objectCount; ++i) EXPECT_EQ(snapshot->objects[i].newestEntry().time, newest);
    }
  });
  for (uint32_t number = 1; number <= kFrames; ++number) {
    stream.beginFrame(number * kFrameTicks);
    for (uint32_t i = 0; i < objectsIn(number); ++i) stream.object(boxAt(i));
    endFrame();
    world.publishSnapshot();
  }
  reader.join();
}

}  // namespace
