/*
 * Feeds frames of object and face records to a world and checks what it keeps of them, which
 * events it sends and when it lets records go. Most tests pass packets from the stream builder
 * through the fixture, then read the world and the collected events; one writes into the world
 * directly and calls processFrame itself. Ages are differences between frame times, so a test ages
 * its records by choosing the time of the next frame.
 */
#include <functional>

#include "ruleengine/vcd/packet/tag_packet.h"
#include "tests/ruleengine/rule_engine/world/world_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using Records = WorldTest;

TEST_F(Records, AnObjectTakesItsPropertiesAndAnnouncesItself) {
  frame(3600, {boxAt(7)
                   .objectClass(ObjectClassId::Pickup, 51)
                   .videoSource({.line = 2})
                   .metricSpeed(96)
                   .metricSize({.height = 180, .width = 50, .area = 75})
                   .detector({.detectorId = 0x00030001})});
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].eventId(), id(Type::Appeared));
  EXPECT_EQ(events[0].m_box, (VCDRectangle{10, 20, 50, 100}));
  EXPECT_EQ(events[0].m_videoSource, 2);
  EXPECT_EQ(events[0].m_objectClass, ObjectClassId::Pickup);

  // The geometry follows from the box 10,20 to 50,100: the history keeps the centre (30, 60), the
  // y position is the lower edge, and the aspect ratio counts both edge pixels, (100 - 20 + 1) /
  // (50 - 10 + 1), while the relative width is a plain 40 of 640.
  const C_VCDObjectState& object = *world.getObject(7);
  EXPECT_EQ(object.newestEntry().position, (VCDPointT<int16_t>{30, 60}));
  EXPECT_EQ(world.getPositionY(object), 100);
  EXPECT_FLOAT_EQ(world.getAspectRatio(object), 81.F / 41);
  EXPECT_FLOAT_EQ(world.getRelativeWidth(object), 40.F / 640);
  EXPECT_FLOAT_EQ(world.getClassCertainty(object), 20);
  EXPECT_FLOAT_EQ(world.getSpeed(object), 1.5F);
  EXPECT_FLOAT_EQ(world.getMetricWidth(object), 1.8F);  // crossed with the height
  EXPECT_FLOAT_EQ(world.getMetricSize(object), 0.75F);
  EXPECT_TRUE(world.hasClassInRange(object, ObjectClassId::Vehicle, 3, 3));
  EXPECT_FALSE(world.hasClassInRange(object, ObjectClassId::Truck, 1, 2));

  // An Unknown class does not displace Person, and the earlier Vehicle can still be asked for as a
  // past category.
  frame(7200, {boxAt(7).objectClass(ObjectClassId::Person)});
  frame(10800, {boxAt(7).objectClass(ObjectClassId::Unknown)});
  EXPECT_TRUE(world.isInCategory(object, ObjectClassId::Person));
  EXPECT_FALSE(world.isInCategory(object, ObjectClassId::Vehicle));
  EXPECT_TRUE(world.hadCategory(object, ObjectClassId::Vehicle));
  EXPECT_FALSE(world.hasVelocity(object) || world.hasMetricSize(object)) << "these last for one record";
  EXPECT_EQ(world.getSpeed(object), 0);
  EXPECT_EQ(events.size(), 1U);
}

TEST_F(Records, MotionBecomesDirectionAndSpeed) {
  frame(3600, {boxAt(1).motion(160, 0)});
  const C_VCDObjectState& object = *world.getObject(1);
  EXPECT_FALSE(world.hasMotion(object)) << "there is no earlier frame to have moved from";

  frame(7200, {boxAt(1).motion(0, -320, 7200)});
  EXPECT_FLOAT_EQ(world.getDirection(object), 270);
  // 10 pixels of 0.1 m in 40 ms.
  EXPECT_NEAR(world.getSpeed(object), 25, 0.01);
}

TEST_F(Records, FlagsAndPartnersBecomeEvents) {
  using namespace VCDObjectFlag;
  frame(3600, {boxAt(1)});
  // The cases run on the same object one after the other. Idled is expected in two frames in a
  // row, so a flag reports with each record that carries it, not just when it changes. SplitOff
  // turns Stopped into Placed and adds Taken to Removed; StartTrack then puts Started in place of
  // Taken.
  const struct {
    Object record;
    Ids expected;
  } kCases[] = {
      {boxAt(1, 10, Idle), {id(Type::Idled), id(Type::Stopped)}},
      {boxAt(1, 10, Idle | SplitOff), {id(Type::Idled), id(Type::Placed)}},
      {boxAt(1, 10, Removed), {id(Type::Removed)}},
      {boxAt(1, 10, Removed | SplitOff), {id(Type::Removed), id(Type::Taken)}},
      {boxAt(1, 10, Removed | SplitOff | StartTrack), {id(Type::Removed), id(Type::Started)}},
      {boxAt(1).splitFrom(4).mergedWith(5), {id(Type::Split), id(Type::Merged)}},
  };
  for (const auto& c : kCases) {
    events.clear();
    frame(world.getCurrentTime() + 3600, {c.record});
    EXPECT_EQ(takeEventIds(), c.expected);
  }
}

TEST_F(Records, AnExtensionAddsToAKnownObjectOnly) {
  // The extension follows the box of object 1 in the same frame: it sets the class but adds no
  // history entry. The one for the unknown id 2 creates nothing.
  frame(3600, {boxAt(1), Object::extension(1, 0).objectClass(ObjectClassId::Car),
               Object::extension(2, 0).objectClass(ObjectClassId::Car)});
  EXPECT_EQ(world.getObject(1)->m_class.classId(), ObjectClassId::Car);
  EXPECT_EQ(world.getObject(1)->m_historyCount, 1U);
  EXPECT_EQ(world.getObject(2), nullptr);
}

TEST_F(Records, ObjectsAgeOut) {
  const struct {
    int32_t age;
    bool kept;
  } kCases[] = {{360000, true}, {360001, false}, {-900, true}, {-901, false}};
  for (const auto& c : kCases) {
    // So close to the top of 32 bits the later time wraps: 0xFFFFFF00 + 360000 becomes 359744. The
    // age has to come from a wrapping subtraction; comparing the times would fail.
    constexpr uint32_t kSeen = 0xFFFFFF00;
    world.reset();
    frame(kSeen, {boxAt(1)});
    EXPECT_EQ(world.getObjectsOnScreen(), 1U);
    events.clear();
    frame(kSeen + c.age);
    // A kept object is no longer on screen, because the newest frame did not carry it.
    EXPECT_EQ(world.getObjectsOnScreen(), 0U);
    EXPECT_EQ(world.getObject(1) != nullptr, c.kept) << c.age;
    ASSERT_EQ(events.size(), c.kept ? 0U : 1U);
    if (!c.kept) {
      // The event bears the time the object was last seen, not that of the frame that dropped it.
      EXPECT_EQ(events[0].eventTime(), kSeen);
    }
  }
}

TEST_F(Records, ADeletedObjectDisappearsOnceAndStaysForTheHoldTime) {
  C_VCAAttributeMap attributes;
  attributes.m_duration = 90000;
  ASSERT_TRUE(configure(section(VCAConfig_ObjectAttributesTag, writeVCAConfigObjectAttributes, attributes)));
  frame(1000, {boxAt(1)});
  // Id 1 is listed twice and 9 is unknown, yet a single Disappeared is expected. The hold time
  // runs from the last record at 1000, not from the deletion: at 90999 the age is 89999, and at
  // 91000 it reaches 90000 and the object goes.
  stream.beginFrame(90999).deletedObjects({1, 9, 1});
  endFrame();
  EXPECT_NE(world.getObject(1), nullptr);
  frame(91000);
  EXPECT_EQ(world.getObject(1), nullptr);
  EXPECT_EQ(takeEventIds(), (Ids{id(Type::Appeared), id(Type::Disappeared)}));
}

TEST_F(Records, CollidingIdsKeepTheirOrderAndTheFreeKeyIsRefused) {
  frame(3600, {boxAt(5), boxAt(0xFFFFFFFF), boxAt(1029), boxAt(0), boxAt(2053), Object::face(0xFFFFFFFF, {})});
  stream.beginFrame(7200).deletedObjects({5, 0xFFFFFFFF, 2053}).deletedFaces({0xFFFFFFFF});
  endFrame();
  // Of 5, 1029 and 2053, which lie 1024 apart, only 1029 is left. It must still be found and
  // updated where it stands, not entered anew, so it leads the walk and the new id 6 ends it.
  frame(10800, {boxAt(1029, 77), boxAt(6)});
  Ids walked;
  for (const auto* object = world.firstObject(); object; object = world.nextObject(*object)) {
    walked.push_back(object->m_id);
  }
  EXPECT_EQ(walked, (Ids{1029, 0, 6}));
  EXPECT_EQ(world.getObject(1029)->m_box.x1, 77);
  EXPECT_EQ(world.firstFace(), nullptr);
}

TEST_F(Records, AFrameAndTheMapsHaveLimits) {
  for (uint32_t round = 0; round < 3; ++round) {
    stream.beginFrame(3600 * (round + 1));
    for (uint32_t i = 0; i < 500; ++i) stream.object(boxAt(round * 1000 + i));
    for (uint32_t i = 0; i < 50; ++i) stream.object(Object::face(round * 1000 + i, {}));
    endFrame();
    // A frame brings in at most 499 objects and 49 faces, and older records still fill the maps of
    // 1024 and 64. The third round therefore finds 1024 - 2 * 499 = 26 places for objects, and the
    // second finds 64 - 49 = 15 for faces.
    EXPECT_EQ(world.getObjectsOnScreen(), (Ids{499, 499, 26})[round]);
    EXPECT_EQ(world.getFacesOnScreen(), (Ids{49, 15, 0})[round]);
  }
}

TEST_F(Records, AFaceThatAgesOutReportsItsBestView) {
  const auto see = [&](uint32_t time, int16_t size, uint16_t score, uint16_t certainty) {
    frame(time, {Object::face(3, {.box = {0, 0, size, size}, .score = score, .certainty = certainty, .objectId = 8})});
  };
  see(100, 20, 10, 200);
  see(200, 30, 20, 65);
  // The view at 200 stays the best: this one is a pixel smaller, the next has a certainty of 64
  // where 65 was enough, and the last scores 19 against 20.
  see(300, 29, 90, 200);
  see(400, 40, 90, 64);
  see(500, 40, 19, 200);
  // Last seen at 500, the face is exactly 360000 ticks old here and stays for one more tick.
  frame(360500);
  EXPECT_TRUE(events.empty());
  frame(360501);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].eventId(), id(Type::BestFace));
  EXPECT_EQ(events[0].eventTime(), 200U);
  EXPECT_EQ(events[0].m_objectId, 8U);
  EXPECT_EQ(events[0].m_subId, 3U);
  EXPECT_EQ(events[0].m_box, (VCDRectangle{0, 0, 30, 30}));
}

TEST_F(Records, EmptyingTheMapsStillLetsTheDetectorsReportTheFaces) {
  // Configured once for both rounds, so the second round also shows that reset leaves the detector
  // in place.
  ASSERT_TRUE(configure(section(VCAConfig_BestFaceDetectorSettingsTag, writeVCAConfigBestFaceDetectorSettings,
                                VCAConfigBestFaceDetectorSettings{.id = 1})));
  const std::function<void()> empty[] = {[&] { world.reset(); }, [&] { world.initMaps(false, true, 0); }};
  for (const auto& emptying : empty) {
    frame(100, {Object::face(3, {.box = {0, 0, 20, 20}, .score = 10, .certainty = 200})});
    events.clear();
    emptying();
    EXPECT_THAT(takeEventIds(), testing::ElementsAre(id(Type::BestFace, 1)));
    EXPECT_EQ(world.getFace(3), nullptr);
  }
}

// Only a map that was asked for and found no memory loses what comes; a world without an object map sees no object by
// choice.
TEST_F(Records, ObjectsWhoseMapFoundNoMemoryAreCounted) {
  if (!test::AllocationRefusal::isAvailable()) GTEST_SKIP() << "the heap belongs to a sanitizer";
  {
    constexpr size_t kObjectMap = size_t{VCDWorldData::kObjectSlots} * sizeof(C_VCDObjectState);
    // Refuses just the size of the object map, so initMaps fails although the face map gets its
    // memory. The refusal ends with this scope, which lets the later initMaps succeed.
    const test::AllocationRefusal refusal(kObjectMap, kObjectMap);
    EXPECT_FALSE(world.initMaps(true, true, 0));
  }
  const std::vector<Object> seen = {boxAt(1), boxAt(2), Object::face(3, {.box = {0, 0, 20, 20}})};
  frame(100, seen);
  frame(200, seen);
  EXPECT_EQ(world.getObject(1), nullptr);
  EXPECT_NE(world.getFace(3), nullptr);
  // Two objects in each of two frames. New maps do not set the count back.
  EXPECT_EQ(world.lostRecords(), 4);

  ASSERT_TRUE(world.initMaps(true, true, 0));
  frame(300, seen);
  EXPECT_NE(world.getObject(1), nullptr);
  EXPECT_EQ(world.lostRecords(), 4);

  const auto unmapped = std::make_unique<C_SingleEventCallback<C_VCDWorldState, Records>>();
  unmapped->initMaps(false, true, 0);
  for (const test::Bytes& bytes : stream.frame(400, seen)) {
    C_RTPPacket packet;
    packet.setData(bytes);
    unmapped->processPacket(&packet);
  }
  EXPECT_EQ(unmapped->getObject(1), nullptr);
  EXPECT_EQ(unmapped->lostRecords(), 0);
}

TEST_F(Records, PointSearchesPassOverStationaryObjects) {
  uint32_t found = 0;
  EXPECT_FALSE(world.findNearestObject(0, 0, found));
  // The boxes span the pixels 300 to 340, 10 to 50 and 290 to 330. Search points count 32768 to
  // the full width, so 16384 is pixel 320, the middle of the stationary object 1, and the answer
  // has to be its neighbour 3. Likewise 2560 is pixel 50, the right edge of object 2, which still
  // belongs to it.
  frame(3600, {boxAt(1, 300).stationary(), boxAt(2, 10), boxAt(3, 290)});
  EXPECT_TRUE(world.findNearestObject(16384, 0, found));
  EXPECT_EQ(found, 3U);
  EXPECT_TRUE(world.findObjectAt(2560, 4000, found));
  EXPECT_EQ(found, 2U);
  // About pixel 336, which only the stationary object covers.
  EXPECT_FALSE(world.findObjectAt(17200, 4000, found));
  world.setFrameSize(0, 0);
  EXPECT_FALSE(world.findNearestObject(0, 0, found));
}

TEST_F(Records, AProducerFillsTheWorldWithoutPackets) {
  const auto produce = [&](uint32_t time, uint8_t fillFlags, uint32_t alarms) {
    world.getCurrentTimeForWrite() = time;
    world.applyFrameSize();
    if (alarms != 0) world.getAlarmWordForWrite() = alarms;
    C_VCDObjectState* object = world.createObjectState(4, {0, 0, 10, 20}, time);
    VCDHistoryEntry entry;
    entry.time = time;
    object->addHistoryEntry(entry);
    object->m_fillFlags = fillFlags;
    world.processFrame();
    return takeEventIds();
  };
  EXPECT_EQ(produce(1000, 0, 2), (Ids{id(Type::Appeared), id(Type::AlarmBit, 2)}));
  EXPECT_EQ(world.findObject(4)->m_area, 200U);
  // No alarm word is written this time, so bit 2 falls and reports that change too.
  EXPECT_EQ(produce(2000, FillFlag::Merged, 0), (Ids{id(Type::Merged), id(Type::AlarmBit, 2)}));
  // After 898000 ticks the old record is past its age limit. It has to go before the same id is
  // entered again, or the new object would inherit its history.
  EXPECT_EQ(produce(900000, 0, 0), (Ids{id(Type::Disappeared), id(Type::Appeared)}));
  EXPECT_EQ(world.findObject(4)->m_historyCount, 1U);

  const C_VCDObjectState* face = world.findOrCreateFace(4);
  EXPECT_EQ(world.findOrCreateFace(4), face);
  EXPECT_EQ(takeEventIds(), Ids{id(Type::FaceAppeared)});
  // The arguments hold no such box; the event takes it from the stored object 4.
  world.sendVcaEvent(0, 1, 4, 0, {}, 0, 0);
  EXPECT_EQ(events.at(0).m_box, (VCDRectangle{0, 0, 10, 20}));
}

TEST_F(Records, PastAlarmsAreWrittenAsExtensionTags) {
  frame(3600, {boxAt(1), boxAt(2)});
  C_VCDObjectState& object = *world.getObject(2);
  world.setObjectState(object, 1, true, 0);
  C_VCDWorldState::setEventState(object, 3, true);
  C_VCDWorldState::setEventState(object, 3, false);
  C_VCDWorldState::setEventState(object, 17, true);
  C_VCDTagPacket128 packet;
  EXPECT_EQ(world.writeObjectStates(packet), 1);
  EXPECT_EQ(test::toHex(packet.bytes()), "00 0f 00 0c 00 00 00 02 00 00 1b 04 00 00 00 05");
  // The tag needs 16 bytes, one more than this packet has room for.
  C_VCDFixedTagPacket<15> tooSmall;
  EXPECT_EQ(world.writeObjectStates(tooSmall), -1);
}

}  // namespace
