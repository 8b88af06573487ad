/*
 * Sends the world alarm words, configuration and clock tags, maps, audio and fire alarms, and
 * checks what it keeps from one frame to the next. Alarms and the motion map last for the frame
 * that carries them, while clock, frame size and fire boxes stay until something valid replaces
 * them. A damaged or unknown tag must neither spoil earlier values nor stop the tags behind it.
 */
#include "tests/ruleengine/rule_engine/world/world_fixture.h"

namespace {

using Stream = WorldTest;

struct RecordingEngine : I_EventEngineOperator {
  void receive(const C_Event& event) override { configs.push_back(*safeDowncast<C_EventConfig>(&event)); }
  // Aborts because the world has no reason to subscribe here; a call would end the test run at
  // once.
  I_Subscription_EE& subscription() override { std::abort(); }
  void processEvent(EventEngineCode code) override { codes.push_back(code); }
  int printStatus(std::span<char> /*buffer*/) const override { return 0; }

  std::vector<C_EventConfig> configs;
  std::vector<EventEngineCode> codes;
};

TEST_F(Stream, AlarmBitsSendAnEventWhenTheyChange) {
  const auto alarm = [&](uint32_t time, uint32_t word) {
    stream.beginFrame(time).encoder().putAlarmFlags(word);
    endFrame();
    return takeEventIds();
  };
  EXPECT_EQ(alarm(1, 0x001), Ids{id(Type::AlarmBit, 1)});
  // 0x201 adds only 0x200, which is bit 10 counted from 1. Bit 1 was set before and stays silent.
  EXPECT_EQ(alarm(2, 0x201), Ids{id(Type::AlarmBit, 10)});
  EXPECT_EQ(world.isAlarmTagSeen(), 2U);
  EXPECT_TRUE(world.isAlarmBitSet(1) && world.isAlarmBitSet(255));
  EXPECT_FALSE(world.isAlarmBitSet(0) || world.isAlarmBitSet(2) || world.isAlarmBitSet(33));
  // A frame without an alarm word clears all bits, and each one that falls sends its event again.
  frame(3);
  EXPECT_EQ(world.isAlarmTagSeen(), 0U);
  EXPECT_EQ(takeEventIds(), (Ids{id(Type::AlarmBit, 1), id(Type::AlarmBit, 10)}));
}

TEST_F(Stream, TheEventEngineHearsOfTimesAndConfigurations) {
  RecordingEngine engine;
  world.setEventEngine(&engine);
  EXPECT_EQ(world.rtpToTime(5).value, 0U);
  // The second frame repeats time and configuration, so NewTime and NewConfiguration come once.
  // The clock tag is passed on both times, and so is the configuration event itself, which is why
  // two are received.
  for (int i = 0; i < 2; ++i) {
    stream.beginFrame(9000).encoder().putConfigInfo({.id = 3});
    stream.tag(VCD_VCAConfigTag, test::hex("000b0102 00000000")).encoder().putSyncInfo({8000, 1'000'000});
    endFrame();
  }
  using Code = EventEngineCode;
  EXPECT_EQ(engine.codes, (std::vector{Code::NewTime, Code::NewConfiguration, Code::UtcTimeStamp, Code::UtcTimeStamp}));
  ASSERT_EQ(engine.configs.size(), 2U);
  EXPECT_EQ(engine.configs[0].m_configWord, 0x000B0102U);
  EXPECT_EQ(engine.configs[0].m_width, 640);
  EXPECT_EQ(engine.configs[0].m_profileId, 3);
  EXPECT_TRUE(world.isDenseFlow());
  EXPECT_EQ(world.getSyncRtpTime(), 8000U);
  // 1000 ticks after the synchronised 8000, which adds 1000 to the time given there. Before any
  // clock tag the answer was 0.
  EXPECT_EQ(world.rtpToTime(9000).value, 1'001'000U);
}

TEST_F(Stream, MapsAndAlarmsLastOneFrameAndSurviveDamagedTags) {
  VCDMotionMap map;
  map.grid = {.columns = 16, .rows = 4, .cellWidth = 8, .cellHeight = 8};
  map.cell(0, 0) = map.cell(5, 3) = 1;
  stream.beginFrame(3600).encoder().putMotionMap(map);
  stream.encoder().putAudioAiAlarmEvent({.type = 1, .alarm = true});
  stream.encoder().putAudioAiAlarmEvent({.type = 3, .alarm = true});
  stream.encoder().putCrowdDensity({.count = 1, .areas = {{{true, 40}}}});
  stream.tag(VCD_CrowdDensityTag, test::hex("03 ff")).tag(VCD_FrameInfoTag + 300, {});
  endFrame();
  // Both cells were sent as 1. They do not touch, so each forms a cluster, and the world writes
  // the cluster's number over the cell.
  EXPECT_EQ(world.getMotionMap().cell(5, 3), 3) << "the second cluster";
  EXPECT_TRUE(world.getAudioAlarmState(1));
  // Type 3 was sent with its alarm on and is still not taken over; type 4 was not sent.
  EXPECT_FALSE(world.getAudioAlarmState(3) || world.getAudioAlarmState(4));
  EXPECT_EQ(world.getCrowdMapForWrite(), (VCDCrowdDensity{.count = 1, .areas = {{{true, 40}}}}));

  // A frame of size 0 x 0 does not overwrite the known size, so the width stays 640.
  stream.setFrameSize(0, 0);
  frame(7200);
  EXPECT_EQ(world.getMotionMap().cell(5, 3), 0);
  EXPECT_FALSE(world.getAudioAlarmState(1));
  EXPECT_EQ(world.getFrameWidth(), 640);
}

TEST_F(Stream, FireAlarmsLastOneFrameAndTheirBoxesUntilTheNextWholeTag) {
  using Box = VCDRectangleT<unsigned short>;
  const auto snapshot = std::make_unique<C_VCDFrameSnapshot>();
  const auto publish = [&] {
    endFrame();
    world.publishSnapshot();
    EXPECT_TRUE(world.readObjectSnapshot(snapshot.get()));
    return Ids{snapshot->flame.alarmBoxes.size(), snapshot->flame.candidateBoxes.size(),
               snapshot->smoke.alarmBoxes.size(), snapshot->smoke.candidateBoxes.size()};
  };

  // More smoke boxes than a list holds without the heap.
  test::Bytes smoke = {20};
  for (int i = 0; i < 20; ++i) smoke = test::join(smoke, test::hex("0005 0006 0001 0001"));
  stream.beginFrame(3600)
      .tag(VCD_FlameDetectionInfoTag2, test::hex("01 000a 0014 0003 0004  01 01 0001 0002 0001 0001 ffffffff"))
      .tag(VCD_SmokeDetectionInfoTag2, test::join(smoke, test::hex("00")))
      .tag(VCD_FireAlarmTag, test::hex("90"));
  ASSERT_EQ(publish(), (Ids{1, 1, 20, 0}));
  // The tag gives a corner with width and height, the box holds edges: 10 + 3 = 13 and 20 + 4 =
  // 24.
  EXPECT_EQ(snapshot->flame.alarmBoxes[0], (Box{10, 20, 13, 24}));
  EXPECT_EQ(snapshot->smoke.alarmBoxes[19], (Box{5, 6, 6, 7}));
  EXPECT_EQ(world.getFireAlarmFlags(), (VCDFireAlarm{.fire = true, .detectorTrouble = true}));

  // Both are cut behind an empty list of alarm boxes.
  stream.beginFrame(7200)
      .tag(VCD_FlameDetectionInfoTag2, test::hex("00 01"))
      .tag(VCD_SmokeDetectionInfoTag2, test::hex("00 01"));
  // The empty alarm lists were read before the cut and still must not count: a tag is taken whole
  // or not at all. The flags do not wait for a new tag and fall with this frame.
  EXPECT_EQ(publish(), (Ids{1, 1, 20, 0}));
  EXPECT_EQ(world.getFireAlarmFlags(), VCDFireAlarm{});

  // A whole tag with two empty lists does clear the smoke boxes, and leaves those of the flames
  // alone.
  stream.beginFrame(10800).tag(VCD_SmokeDetectionInfoTag2, test::hex("00 00"));
  EXPECT_EQ(publish(), (Ids{1, 1, 0, 0}));
}

TEST_F(Stream, IgnoresWhatIsNoRtpPacket) {
  C_VCDFrameEnd other;
  world.processPacket(nullptr);
  world.processPacket(&other);
  // The world holds no reference to a foreign event after the call.
  EXPECT_EQ(other.refCount(), 1U);
  EXPECT_EQ(world.getFrameWidth(), 176);
}

}  // namespace
