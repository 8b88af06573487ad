/*
 * Covers the states that rules set on the world and on its objects, and the records and script
 * text kept for tasks. States are numbered from 1, and state n is bit n - 1 in the words that list
 * the active ones. A delayed state changes only when a later call finds the delay elapsed, so the
 * tests move the time forward and set the state again at each step.
 */
#include "tests/ruleengine/rule_engine/world/world_fixture.h"

namespace {

using States = WorldTest;

TEST_F(States, ASimpleStateFollowsAfterItsDelays) {
  // Switching on takes 100 and off takes 50, and a call with the opposite wish starts the wait
  // afresh. The lapse at 99 moves the start to 150 and the change to 250; the one at 270 moves the
  // other start to 300 and the change to 350.
  const struct {
    uint32_t time;
    bool wanted;
    bool state;
  } kSteps[] = {{0, true, false},   {99, true, false},  {99, false, false}, {150, true, false},
                {249, true, false}, {250, true, true},  {260, false, true}, {270, true, true},
                {300, false, true}, {349, false, true}, {350, false, false}};
  for (const auto& step : kSteps) {
    world.getCurrentTimeForWrite() = step.time;
    // 0 and 33 lie outside the range of 1 to 32 and must leave no bit and no event.
    for (const uint32_t state : {0, 32, 33}) world.setSimpleState(state, step.wanted, 100, 50);
    EXPECT_EQ(world.getSimpleState(32), step.state) << step.time;
    EXPECT_EQ(world.getActiveSimpleStates(), step.state ? 0x80000000 : 0);
  }
  EXPECT_EQ(takeEventIds(), Ids(2, id(Type::SimpleState, 32)));
}

TEST_F(States, AnObjectStateWaitsForItsDelayAndRemembersTheLastFrame) {
  const auto step = [&](uint32_t time, bool on) -> const C_VCDObjectState& {
    frame(time, {boxAt(1)});
    events.clear();
    world.setObjectState(*world.getObject(1), 2, on, 7200);
    return *world.getObject(1);
  };
  const C_VCDObjectState& object = step(0, true);
  step(3600, true);
  EXPECT_FALSE(world.getObjectState(object, 2));
  EXPECT_EQ(world.getObjectsInState(2), 0U);

  step(7200, true);
  EXPECT_EQ(takeEventIds(), Ids{id(Type::ObjectState, 2)});
  EXPECT_FALSE(world.getObjectStatePrev(object, 2));
  EXPECT_EQ(world.getActiveObjectStates(), 2U);
  // The mask only hides the state from this word; its end is still reported below.
  world.setObjectStateMask(1);
  EXPECT_EQ(world.getActiveObjectStates(), 0U);

  step(10800, false);
  EXPECT_EQ(takeEventIds(), Ids{id(Type::ObjectState, 2)});
  EXPECT_TRUE(world.getObjectStatePrev(object, 2));
  EXPECT_EQ(object.m_objectStatesSeen, 2U);
}

TEST_F(States, CountsMoreObjectsThanAByteHolds) {
  stream.beginFrame(3600);
  for (uint32_t i = 0; i < 300; ++i) stream.object(boxAt(i));
  endFrame();
  for (auto* object = world.firstObject(); object; object = world.nextObject(*object)) {
    world.setObjectState(*object, 1, true, 0);
  }
  EXPECT_EQ(world.getObjectsInState(1), 300U);
  // The objects keep their place in the map, but only those in the newest frame count.
  frame(7200);
  EXPECT_EQ(world.getObjectsInState(1), 0U);
  EXPECT_EQ(world.getActiveObjectStates(), 0U) << "none is current";
}

TEST_F(States, TaskRecordsKeepWhatCameFirst) {
  EXPECT_TRUE(world.setTaskName(16, std::string(70, 'n')));
  EXPECT_FALSE(world.setTaskName(17, "beyond"));
  EXPECT_EQ(world.getTaskRecord(16)->nameText(), std::string(64, 'n'));
  EXPECT_EQ(world.firstTask(), 16U);
  EXPECT_EQ(world.nextTask(16), 0U);
  // The type stays at the first value, 1 + 4 = 5. The event id gives way to kExternalState once a
  // different one arrives, and the return of the first does not bring it back.
  for (const uint32_t value : {1, 2, 1}) {
    world.setTaskType(16, value + 4);
    world.setTaskEventId(16, value);
  }
  EXPECT_EQ(world.getTaskValue(16), 5U);
  EXPECT_EQ(world.getTaskEventId(16), TaskRecord::kExternalState);
  world.clearConfiguration();
  EXPECT_EQ(world.firstTask(), 0U);
  EXPECT_EQ(world.getTaskValue(16), TaskRecord::kUnset);
}

TEST_F(States, TheStoredScriptYieldsItsTaskList) {
  const std::string block = "//@Task T:0 V:0 I:1 \"Gate\" {\nexternal Event #1 := {CrossedLine #1};\n//@}\n";
  std::array<uint8_t, 100> buffer{};
  const auto listSize = [&](const std::string& script, uint32_t size) {
    world.storeScript(script);
    return world.writeTaskList(buffer.data(), size) ? size : UINT32_MAX;
  };
  const uint32_t one = listSize(block, 100);
  ASSERT_GT(one, 0U);
  EXPECT_EQ(listSize(block + block, 100), 2 * one);
  EXPECT_EQ(listSize(block + block, 2 * one - 1), UINT32_MAX);
  EXPECT_EQ(listSize(block + std::string(7999 - block.size(), ' '), 100), one);
  // From 8000 characters on a script is not stored, and the list of the previous one is gone as
  // well.
  EXPECT_EQ(listSize(block + std::string(8000 - block.size(), ' '), 100), 0U);
}

}  // namespace
