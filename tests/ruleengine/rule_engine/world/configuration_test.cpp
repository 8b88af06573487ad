/*
 * Checks how a world takes up its configuration and what its detectors then report. Each test
 * joins encoded sections into one blob, configures the world with it, feeds frames, and compares
 * the events sent and the answers of the query methods. Objects and faces belong to the world and
 * not to the configuration, so they outlive clearConfiguration() while the state of the detectors
 * starts afresh. Frame times are in ticks, mostly 3600 apart, and the debounce and loitering times
 * are measured against them.
 */
#include "tests/ruleengine/rule_engine/world/world_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

class Configuration : public WorldTest {
 protected:
  // The left or the right half of the picture.
  static test::Bytes field(uint16_t fieldId, bool right = false) {
    // Coordinates are normalized, with 32768 for the full width or height. The halves meet at
    // 16384, which is pixel 320 in a frame 640 wide.
    VCAConfigImageArea area;
    area.id = fieldId;
    area.pointCount = 4;
    const int32_t x = right ? 16384 : 0;
    area.x = {x, x + 16384, x + 16384, x};
    area.y = {0, 0, 32768, 32768};
    return section(VCAConfig_ImageAreaTag, writeVCAConfigImageArea, area);
  }
  static test::Bytes loitering(uint16_t detectorId) {
    return section(VCAConfig_LoiteringSettingsTag, writeVCAConfigLoiteringSettings,
                   VCAConfigLoiteringSettings{.id = detectorId, .timeTicks = 90000, .radius = 100});
  }
  static test::Bytes group(uint16_t detectorId) {
    return section(VCAConfig_GroupSettingsTag, writeVCAConfigGroupSettings,
                   VCAConfigGroupSettings{.id = detectorId, .distance = 100, .minCount = 2});
  }
};

TEST_F(Configuration, FieldsFollowObjectsAndAnswerByTheirIds) {
  ASSERT_TRUE(configure(test::join(field(32, true), field(2))));
  EXPECT_TRUE(world.isRuleEngineSet());
  // Areas are walked in the order of their ids, not of their sections, and 0 ends the walk.
  EXPECT_EQ((Ids{world.firstArea(), world.nextArea(2), world.nextArea(32)}), (Ids{2, 32, 0}));
  frame(3600, {boxAt(1, 10), boxAt(2, 20)});
  frame(7200, {boxAt(1, 10), boxAt(2, 20)});
  events.clear();
  // The jump from 20 to 400 passes the border at 320, so the object leaves one field and enters
  // the other in the same frame.
  frame(10800, {boxAt(1, 10), boxAt(2, 400)});
  EXPECT_EQ(takeEventIds(), (Ids{id(Type::EnteredField, 32), id(Type::LeftField, 2)}));
  EXPECT_TRUE(world.isObjectInArea(2, *world.getObject(1)));
  EXPECT_TRUE(world.isObjectInArea(32, *world.getObject(2)));
  EXPECT_FALSE(world.isObjectInArea(2, *world.getObject(2)));
  EXPECT_EQ(world.getAreaObjectCount(2), 1U);

  EXPECT_TRUE(world.isPointInArea(32, 330, 10));
  // In a frame 1280 wide the border lies at 640, so the point at 330 that was in the right half is
  // now in the left. The check follows a frame, with which the new size arrives.
  stream.setFrameSize(1280, 720);
  frame(14400);
  EXPECT_FALSE(world.isPointInArea(32, 330, 10));
}

TEST_F(Configuration, WhatWaitsInTheDetectorsFollowsANewFrameSize) {
  VCAConfigLineSettings line;
  line.id = 1;
  line.debounceTicks = 7200;
  line.pointCount = 2;
  line.x = {8192, 8192};  // 160 pixels of 640
  line.y = {0, 32768};
  VCAConfigImageArea rightHalf;
  rightHalf.id = 1;
  rightHalf.debounceTicks = 7200;
  rightHalf.pointCount = 4;
  rightHalf.x = {16384, 32768, 32768, 16384};
  rightHalf.y = {0, 0, 32768, 32768};
  ASSERT_TRUE(
      configure(test::join(section(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, line),
                           section(VCAConfig_BestFaceDetectorSettingsTag, writeVCAConfigBestFaceDetectorSettings,
                                   VCAConfigBestFaceDetectorSettings{.id = 1}),
                           section(VCAConfig_ImageAreaTag, writeVCAConfigImageArea, rightHalf))));
  frame(3600, {boxAt(1, 100), Object::face(3, {.box = {10, 20, 30, 50}, .score = 10, .certainty = 200})});
  // The boxes are copied here, in pixels of the old frame size, because the frames that follow
  // delete the face and move the object.
  const VCDRectangle view = world.getFace(3)->m_box;
  // Going from 100 to 330 crosses the line at 160 and enters the field at 320 in one frame. With a
  // debounce time of 7200, both events fall due at 14400, when the frame size has already doubled.
  frame(7200, {boxAt(1, 330)});
  const VCDRectangle crossing = world.getObject(1)->m_box;

  // The object stays where it is, and the crossing and the entry wait for their debounce time.
  stream.setFrameSize(1280, 720);
  events.clear();
  // Deleting the face ends its track and releases the best view, which was also taken at the old
  // size.
  stream.beginFrame(10800).object(boxAt(1, 660)).deletedFaces({3});
  endFrame();
  frame(14400, {boxAt(1, 660)});
  const auto doubled = [](const VCDRectangle& box) {
    return VCDRectangle{2 * box.x1, 2 * box.y1, 2 * box.x2, 2 * box.y2};
  };
  // Copied first, since takeEventIds() empties the list and the boxes are still needed.
  const std::vector<C_EventVCA> sent = events;
  ASSERT_EQ(takeEventIds(), (Ids{id(Type::BestFace, 1), id(Type::CrossedLine, 1), id(Type::EnteredField, 1)}));
  EXPECT_EQ(sent[0].m_box, doubled(view));
  EXPECT_EQ(sent[1].m_box, doubled(crossing));
  EXPECT_EQ(sent[2].m_box, doubled(crossing));
}

TEST_F(Configuration, UnconfiguredIdsAnswerNo) {
  ASSERT_TRUE(configure(test::join(field(1), test::configElement(VCAConfig_HSVSettingsTag, test::hex("0002")))));
  frame(3600, {boxAt(1)});
  const C_VCDObjectState& object = *world.getObject(1);
  // Ids run from 1 to 32, so this covers the value below the range, one inside it that is not
  // configured, the one just above it, and the largest.
  for (const uint32_t unknown : {0U, 2U, 33U, UINT32_MAX}) {
    std::array<uint32_t, 8> values{};
    EXPECT_FALSE(world.isObjectInArea(unknown, object) || world.isPointInArea(unknown, 1, 1) ||
                 world.getAreaValue(unknown, values[0]) || world.getAreaObjectCount(unknown) ||
                 world.isLoitering(unknown, object) || world.isInGroup(unknown, object) ||
                 world.getColourMatch(unknown, object) || world.getAttributeDetectorResult(unknown, object) ||
                 world.matchesColourDetector(unknown, object.m_hsvHistogram) ||
                 world.getFlowHistogram(unknown, values) || world.getMotionDetectorState(unknown) ||
                 world.getCrowdLevel(unknown));
  }
  // Ids are counted separately for each kind of detector, so a field with id 1 must not answer for
  // a loitering or group detector with the same number.
  EXPECT_FALSE(world.isLoitering(1, object) || world.isInGroup(1, object)) << "offset 0 is the field's";
}

TEST_F(Configuration, StopsAtTheFirstSectionThatFails) {
  const test::Bytes kFailing[] = {
      field(33),
      field(0),
      group(9),
      test::configElement(VCAConfig_LineSettingsTag, test::hex("00")),
      section(VCAConfig_AttributeDetectorSettingsTag, writeVCAConfigAttributeDetectorSettings,
              VCAConfigAttributeDetectorSettings{}),
      section(VCAConfig_CounterSettingsTag, writeVCAConfigCounterSettings, VCAConfigCounterSettings{.id = 33}),
      test::join(group(1), group(2), group(3), group(4), group(5)),  // one too many for the extended state
  };
  for (const test::Bytes& failing : kFailing) {
    // Without this, an area left by the round before could hide where the configuration stopped.
    // What came before the failing section stays in force, and what comes after it is not read.
    world.clearConfiguration();
    EXPECT_FALSE(configure(test::join(field(1), failing, field(2)))) << test::toHex(failing);
    EXPECT_TRUE(world.hasArea(1));
    EXPECT_FALSE(world.hasArea(2));
    // The world must still take frames with a configuration that was applied only in part.
    frame(world.getCurrentTime() + 3600, {boxAt(1)});
  }
}

TEST_F(Configuration, NewDetectorsDoNotInheritTheStateOfOldOnes) {
  ASSERT_TRUE(configure(test::join(loitering(1), field(1))));
  frame(3600, {boxAt(1), Object::face(1, {.box = {10, 10, 20, 20}})});
  // Exactly 90000 ticks after the first frame, which is the loitering time.
  frame(93600, {boxAt(1)});
  // This reference is used again after the reconfiguration, so the object has to stay where it is
  // in the world.
  const C_VCDObjectState& object = *world.getObject(1);
  ASSERT_TRUE(world.isLoitering(1, object) && world.isFaceInArea(1, *world.getFace(1)));
  world.setObjectState(*world.getObject(1), 1, true, 0);

  world.clearConfiguration();
  // The ids are the same as before, but the field is now the right half. Had the old state been
  // kept, the object would still count as loitering, and as inside field 1, so that the next frame
  // would report it as leaving.
  ASSERT_TRUE(configure(test::join(loitering(1), field(1, true))));
  EXPECT_FALSE(world.isFaceInArea(1, *world.getFace(1)));
  events.clear();
  frame(97200, {boxAt(1)});
  EXPECT_FALSE(world.isLoitering(1, object) || world.getObjectState(object, 1));
  EXPECT_EQ(takeEventIds(), Ids{});
}

TEST_F(Configuration, SetsUpTheFrameAndTheCamera) {
  ASSERT_TRUE(world.configure(test::configBlob(0xA0001, test::configElement(75, test::hex("0140 00f0")))));
  // An empty script definition is accepted too, but neither replaces the algorithm id nor sets the
  // rule engine.
  ASSERT_TRUE(world.configure(test::configBlob(C_VCDWorldState::kScriptDefinitionAlgorithmId, {})));
  EXPECT_EQ(world.getFrameWidth(), 320);
  EXPECT_EQ(world.getAlgorithmId(), 0xA0001U);
  EXPECT_FALSE(world.isRuleEngineSet());

  // 4 m high, 30 degrees down, a focal length of 800: on the optical axis a pixel is 1 cm wide, whatever the roll, and
  // half as wide in a frame of twice the size.
  for (const int32_t roll : {0, 1 << 24, -(1 << 24)}) {
    VCAConfigSettingsObjectBasedVCA settings;
    settings.width = 800;
    settings.height = 400;
    settings.camera.tilt = 0x15555555;
    settings.camera.roll = static_cast<uint32_t>(roll);
    settings.camera.height = 4 << 16;
    settings.camera.xScale = 1 << 24;
    settings.camera.yScale = 1 << 23;
    // This also brings the frame back to 800 x 400 after the round before has doubled it.
    ASSERT_TRUE(
        configure(section(VCAConfig_SettingsObjectBasedVCA2Tag, writeVCAConfigSettingsObjectBasedVCA2, settings)));
    // The scale is in 1/65536 m. The optical axis meets the ground at 4 m / sin 30 = 8 m, and 8 /
    // 800 = 0.01 m gives 655. The bottom row looks 14 degrees further down, where the depth is
    // 5.58 m, which gives 457.
    EXPECT_NEAR(world.getPixelScaleX(400, 200), 655, 15) << roll;
    EXPECT_NEAR(world.getPixelScaleX(400, 400), 457, 15) << roll;
    // The same place in a frame of twice the size.
    world.setFrameSize(1600, 800);
    EXPECT_NEAR(world.getPixelScaleX(800, 400), 655 / 2, 8) << roll;
    EXPECT_NEAR(world.getPixelScaleX(800, 800), 457 / 2, 8) << roll;
  }
}

TEST_F(Configuration, AttributeListsAreJudgedOnceAndGoWithTheirObject) {
  C_VCDAttributeList list;
  list.m_attributes[1] = std::make_shared<C_VCDStringAttribute>();
  list.m_attributes[1]->setString("AB 123");
  list.m_attributes[1]->setFlag(255);
  list.m_timestamp = 3600;
  ASSERT_TRUE(configure(section(VCAConfig_AttributeDetectorSettingsTag, writeVCAConfigAttributeDetectorSettings,
                                VCAConfigAttributeDetectorSettings{.id = 4, .stringMatch = 100, .attributes = list})));
  stream.beginFrame(3600).object(boxAt(1));
  // The frame holds object 1 but no object 2, so the second list has no owner and is dropped.
  for (list.m_objectId = 1; list.m_objectId <= 2; ++list.m_objectId) stream.encoder().putAttributes(list);
  endFrame();
  frame(7200, {boxAt(1)});
  // The detector reports once, although the object is still there with its list in the second
  // frame.
  EXPECT_EQ(takeEventIds(), (Ids{id(Type::Appeared), id(Type::DetectedAttribute, 4)}));
  EXPECT_TRUE(world.getAttributeDetectorResult(4, *world.getObject(1)));
  EXPECT_EQ(world.findObjectAttributes(2), nullptr);

  // A long gap without the object makes the world forget it. When the id comes back, it must not
  // find the old list or the old result.
  frame(900000);
  frame(903600, {boxAt(1)});
  EXPECT_EQ(world.findObjectAttributes(1), nullptr);
  EXPECT_FALSE(world.getAttributeDetectorResult(4, *world.getObject(1)));
}

TEST_F(Configuration, FramesAllocateNothing) {
  ASSERT_TRUE(configure(test::join(field(1), loitering(1), group(1))));
  // The frames are encoded beforehand, because building them allocates and would be counted.
  std::vector<test::Packets> frames;
  for (uint32_t i = 0; i < 150; ++i) {
    stream.beginFrame(i * 3600).object(boxAt(i)).object(boxAt(1000, 4 * static_cast<int32_t>(i)).motion(64, 0));
    stream.object(Object::face(i / 10, {})).encoder().putSyncInfo({i * 3600, 1'000'000 + i * 3600});
    frames.push_back(stream.endFrame());
  }
  // Room for the events in advance, so that recording them does not allocate either.
  events.reserve(10000);
  frame(0);  // opens the log, or finds that there is none
  const test::AllocationCounter allocations;
  for (const test::Packets& packets : frames) {
    feed(packets);
    world.publishSnapshot();
  }
  EXPECT_EQ(allocations.count(), 0U);
  // Shows that the frames kept the detectors busy, as a count of zero would mean little if nothing
  // had happened.
  EXPECT_GT(events.size(), 150U);
}

}  // namespace
