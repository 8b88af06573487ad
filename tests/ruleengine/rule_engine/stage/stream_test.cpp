/*
 * Checks the stream that the stage writes: the tags it adds and their order, the bits it changes
 * in the camera's tags, and the packets it holds, drops or passes on. The tests feed frames
 * through a StageRig and compare tags or whole packets; some call the stage directly or connect a
 * sink of their own. The marker bit ends a frame, and packets without it wait in the stage until
 * the end comes, the queue is full or a reset drops them. Further tests count what is lost when
 * memory is refused and check that packets return to the pool of 1024.
 */
#include <gmock/gmock.h>

#include <deque>
#include <string>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/md5.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/stage_rig.h"

namespace {

using test::Bytes;
using test::hex;
using test::objectAt;
using test::Packets;
using test::payloadsOf;
using test::StageRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The positions in the tests follow from these numbers: a step from 80 to 120 crosses the line,
// 160 lies between line and field, and 300 is inside the field. Counter 3 counts the crossings.
constexpr std::string_view kYard = R"(
  Line #1 := { Point(100, 0) Point(100, 360) };
  Field #1 := { Point(200, 0) Point(400, 0) Point(400, 360) Point(200, 360) };
  external Event #1 := CrossedLine #1;
  external ObjectState #2 := InsideField #1;
  external Counter #3 := { Event #1 };
)";

// A tag is a 16-bit id, a 16-bit length and the payload, here id 1 with 6 bytes. The tag strings
// in the tests are put together the same way.
constexpr std::string_view kFrameInfo = "0001 0006 0000 0280 0168";

std::vector<uint16_t> tagIds(const Packets& packets) {
  std::vector<uint16_t> ids;
  for (const test::Tag& tag : test::tagsOf(packets)) ids.push_back(tag.id);
  return ids;
}

// marker = false leaves the frame open, so the stage goes on waiting for packets. The time stamp
// is fixed at 3600, so packets built here do not move the clock on.
Bytes packetOf(std::string_view tags, uint16_t sequence = 1, bool marker = true) {
  return test::rtpPacket(sequence, hex(tags), 3600, marker);
}

Bytes frameOf(std::string_view tags, uint16_t sequence = 1) {
  return packetOf(std::string(kFrameInfo).append(tags), sequence);
}

// The flags are byte 4 of the object's record. 0x40 is up in a frame where the object has an
// alarm, 0x80 from its first alarm on.
uint8_t objectFlags(const Packets& packets) { return payloadsOf(packets, VCD_ObjectPropTag).at(0).at(4); }

TEST(StageStream, AnObjectsWayThroughTheYardIsWrittenIntoItsFrames) {
  StageRig rig(kYard);
  Packets out = rig.frame({objectAt(7, 80, 100)});
  // Tags 5, 2 and 60 are written even without an alarm. Tags 17 and 38 join them in the frame with
  // the event.
  EXPECT_THAT(tagIds(out), ElementsAre(1, 4, 5, 2, 60));
  EXPECT_EQ(objectFlags(out), 0);

  out = rig.frame({objectAt(7, 120, 100)});
  EXPECT_THAT(tagIds(out), ElementsAre(1, 4, 5, 2, 17, 38, 60));
  // 00017bb0 is 97200, the time of the second frame, and the last word is the object. External 1
  // is the top bit of tag 5 but the lowest bit of the alarm mask.
  EXPECT_THAT(payloadsOf(out, 17), ElementsAre(hex("00017bb0 00020001 00000007")));
  EXPECT_THAT(payloadsOf(out, 5), ElementsAre(hex("8000")));
  EXPECT_THAT(payloadsOf(out, 2), ElementsAre(hex("8000")));
  EXPECT_THAT(payloadsOf(out, 38), ElementsAre(hex("01 03 00000001")));
  EXPECT_EQ(objectFlags(out), 0xC0);
  EXPECT_EQ(rig.stage().getAlarmMask(), 0x80000001);

  // The crossing counts for one frame, so 0x40 is gone, while 0x80 still tells of the earlier
  // alarm.
  out = rig.frame({objectAt(7, 160, 100)});
  EXPECT_THAT(payloadsOf(out, 2), ElementsAre(hex("0000")));
  EXPECT_EQ(objectFlags(out), 0x80);

  out = rig.frame({objectAt(7, 300, 100)});
  // State 2 is the second bit from the top, 4000, both for object 7 in tag 32 and for the frame in
  // tag 5.
  EXPECT_THAT(payloadsOf(out, 32), ElementsAre(hex("00000007 4000")));
  EXPECT_THAT(payloadsOf(out, 5), ElementsAre(hex("4000")));
  EXPECT_EQ(objectFlags(out), 0xC0);

  const Bytes blob = test::scriptBlob(kYard);
  // The digest covers the blob without its first 8 and last 4 bytes. Tag 60 puts a zero byte in
  // front of it.
  const MD5Digest digest = md5Digest(std::span(blob).subspan(8, blob.size() - 12));
  EXPECT_THAT(payloadsOf(out, 60), ElementsAre(test::join(hex("00"), digest)));
}

TEST(StageStream, BusyFramesLeaveInOrderAndGiveThePoolBack) {
  StageRig rig(kYard);
  uint16_t sequence = 0;
  size_t added = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    std::vector<test::ObjectBuilder> objects;
    // Two frames in a hundred hold 200 objects and the others one, so the need for added packets
    // comes in bursts.
    const uint32_t count = frame % 100 < 2 ? 200 : 1;
    for (uint32_t id = 1; id <= count; ++id) objects.push_back(objectAt(id, frame % 2 ? 300 : 50, 100));
    const Packets in = rig.camera.frame(rig.time += test::kFrameTicks, objects);
    const Packets out = rig.feed(in);
    added += out.size() - in.size();
    for (size_t i = 0; i < out.size(); ++i) {
      const C_RTPPacket packet(out[i]);
      // Added packets are numbered along with the camera's, so the count runs on across frames
      // without a gap. The marker must sit on the last packet that leaves, even if the stage added
      // it.
      ASSERT_EQ(packet.sequenceNumber(), sequence++);
      ASSERT_EQ(packet.marker(), i + 1 == out.size());
      ASSERT_EQ(packet.timestamp(), rig.time);
      ASSERT_LE(packet.length(), C_RTPPacket::kMaxBuiltSize);
    }
    if (frame == 1) {
      // Each object crosses the line and enters the field.
      EXPECT_EQ(payloadsOf(out, VCD_StdEvent1Tag).size(), 200);
    }
  }
  // Makes sure that packets were really added, as otherwise a full pool would prove nothing.
  EXPECT_GT(added, 50);
  EXPECT_EQ(rig.stage().freePackets(), 1024);
}

std::vector<test::ObjectBuilder> crowdAt(int32_t x, uint32_t count) {
  std::vector<test::ObjectBuilder> objects;
  // y runs from 10 to 349, within the height of 360 that the lines and fields cover.
  for (uint32_t id = 1; id <= count; ++id) objects.push_back(objectAt(id, x, 10 + id % 340));
  return objects;
}

TEST(StageStream, AFrameKeepsTheEventsOfAllTheObjectsThatItCanBring) {
  for (const uint32_t count : {233U, 300U, 499U}) {
    StageRig rig("Event #1 := Appeared; external Counter #1 := { Event #1 };");
    const Packets out = rig.frame(crowdAt(50, count));
    EXPECT_EQ(rig.stage().counters().valueOf(1), count);
    Bytes counter = hex("01 01 00000000");
    // Byte 1 is the counter's number and the last four bytes are its value, high byte first: 300
    // gives 0000012c.
    storeBigEndian<uint32_t>(&counter[2], count);
    EXPECT_THAT(payloadsOf(out, VCD_CounterTag), ElementsAre(counter));
    EXPECT_EQ(rig.stage().lostEvents(), 0);
    EXPECT_EQ(rig.stage().lostRecords(), 0);
  }
}

// Each of the objects crosses every line and enters every field in the second frame: far more events than the queue
// has room for at first.
std::string crowdedYard() {
  std::string script;
  // Field 32 opens the expression so that the other 63 terms can follow with "or". The loop leaves
  // it out at n = 32, or it would stand there twice.
  std::string event = "Event #1 := EnteredField #32";
  for (int n = 1; n <= 32; ++n) {
    const std::string number = std::to_string(n);
    // The lines lie at 201 to 232 and the fields begin at 250, so a step from 100 to 300 gives 64
    // events for one object.
    const std::string x = std::to_string(200 + n);
    script += "Line #" + number + " := { Point(" + x + ", 0) Point(" + x + ", 360) };\n";
    script += "Field #" + number + " := { Point(250, 0) Point(400, 0) Point(400, 360) Point(250, 360) };\n";
    event += " or CrossedLine #" + number + (n < 32 ? " or EnteredField #" + number : "");
  }
  return script + event + ";\nexternal Counter #1 := { Event #1 };";
}

TEST(StageStream, AFrameKeepsEveryEventThatItRaises) {
  StageRig rig(crowdedYard());
  // On the way back the objects cross the lines again and leave the fields.
  const std::pair<int32_t, uint32_t> frames[] = {{100, 0}, {300, 499 * 64}, {100, 499 * 32}, {300, 499 * 64}};
  uint32_t expected = 0;
  for (const auto& [x, events] : frames) {
    rig.frame(crowdAt(x, 499));
    // The counter runs on from frame to frame, so the expected values are sums: 0, 31936, 47904
    // and 79840.
    EXPECT_EQ(rig.stage().counters().valueOf(1), expected += events) << x;
  }
  EXPECT_EQ(rig.stage().lostEvents(), 0);
}

TEST(StageStream, EventsThatFindNoMemoryAreCounted) {
  if (!test::AllocationRefusal::isAvailable()) GTEST_SKIP() << "the heap belongs to a sanitizer";
  StageRig rig(crowdedYard());
  rig.frame(crowdAt(100, 499));
  {
    // The refusal is in force for this one frame, after the objects have been taken in at x = 100,
    // so that it strikes the events.
    const test::AllocationRefusal refusal(64 * 1024);
    rig.frame(crowdAt(300, 499));
  }
  const uint32_t counted = rig.stage().counters().valueOf(1);
  // The first kFrameEvents must get through. What is lost beyond them is counted, so both numbers
  // add up to the 31936 events raised.
  EXPECT_GE(counted, C_VCDRuleEngineWrapper::kFrameEvents);
  EXPECT_EQ(rig.stage().lostEvents(), 499 * 64 - counted);
}

TEST(StageStream, ObjectsThatFindNoMemoryForTheirMapAreCounted) {
  if (!test::AllocationRefusal::isAvailable()) GTEST_SKIP() << "the heap belongs to a sanitizer";
  std::unique_ptr<StageRig> rig;
  {
    // Both limits are the size of the object map, which aims the refusal at that one block. It
    // must be in force while the rig is built; the script comes afterwards.
    constexpr size_t kObjectMap = size_t{VCDWorldData::kObjectSlots} * sizeof(C_VCDObjectState);
    const test::AllocationRefusal refusal(kObjectMap, kObjectMap);
    rig = std::make_unique<StageRig>();
  }
  rig->configure("Event #1 := Appeared; external Counter #1 := { Event #1 };");
  rig->frame(crowdAt(50, 3));
  rig->frame(crowdAt(60, 5));
  EXPECT_EQ(rig->stage().counters().valueOf(1), 0);
  // 3 + 5 records find no place. No event is lost, because an object that is not recorded raises
  // none.
  EXPECT_EQ(rig->stage().lostRecords(), 8);
  EXPECT_EQ(rig->stage().lostEvents(), 0);
}

TEST(StageStream, AWraparoundCounterOfANumberWrapsOnceWhenItReachesItsEnd) {
  StageRig rig("external Counter #1 := { ObjectsOnScreen within (0, 2) Mode(Wraparound) };");
  std::vector<std::vector<Bytes>> reports;
  // A report comes when the number changes. The 2 is written as 2, and the counter then goes back
  // to 0, as the last check shows. Staying at 2 in the next two frames does not wrap it again.
  for (const uint32_t count : {2, 2, 2, 1, 1, 2}) {
    reports.push_back(payloadsOf(rig.frame(crowdAt(50, count)), VCD_CounterTag));
  }
  EXPECT_THAT(reports, ElementsAre(ElementsAre(hex("01 01 00000002")), IsEmpty(), IsEmpty(),
                                   ElementsAre(hex("01 01 00000001")), IsEmpty(), ElementsAre(hex("01 01 00000002"))));
  EXPECT_EQ(rig.stage().counters().valueOf(1), 0);
}

TEST(StageStream, PacketsAndEventsAllocateNothing) {
  StageRig rig(kYard);
  rig.frame();
  // The stage gets the address of each packet, and a deque does not move its elements when it
  // grows at the end.
  std::deque<C_RTPPacket> packets;
  for (int frame = 0; frame < 4; ++frame) {
    std::vector<test::ObjectBuilder> objects;
    for (uint32_t id = 1; id <= 100; ++id) objects.push_back(objectAt(id, frame % 2 ? 300 : 50, 100));
    for (const Bytes& bytes : rig.camera.frame(rig.time += test::kFrameTicks, objects)) packets.emplace_back(bytes);
  }
  // Collecting the output would allocate too, so the rig is disconnected before the count begins.
  rig.disconnect();
  const test::AllocationCounter allocations;
  for (C_RTPPacket& packet : packets) rig.stage().processPacket(&packet);
  EXPECT_EQ(allocations.count(), 0);
  // The 100 objects go from 50 to 300, back to 50 and again to 300, so they cross the line in
  // three of the four frames.
  EXPECT_EQ(rig.stage().counters().valueOf(3), 300);
  for (const C_RTPPacket& packet : packets) EXPECT_EQ(packet.refCount(), 1);
}

TEST(StageStream, TheConfigurationFollowsTheCamerasInChunks) {
  StageRig rig;
  // Spaces fill the blob up to exactly 1500 bytes, too many for one packet. The size of a blob
  // with an empty script gives the part that is not script.
  Bytes blob = test::scriptBlob(std::string(1500 - test::scriptBlob("", 0).size(), ' '), ScriptEncoding::Plain);
  ASSERT_EQ(blob.size(), 1500);
  ASSERT_TRUE(rig.stage().setConfiguration(blob));
  const Packets out = rig.feed({frameOf("00ff 0004 000a0f0b")});
  ASSERT_EQ(out.size(), 2);
  EXPECT_EQ(out[0].size(), C_RTPPacket::kMaxBuiltSize);
  // 80fe is the tag id with the top bit set, for a chunk that continues an earlier one and is the
  // last. 006e leaves 110 of the 1500 bytes for it.
  EXPECT_EQ(Bytes(out[1].begin(), out[1].begin() + 16), hex("80e2 0001 00000e10 ffffffff 80fe006e"));
  EXPECT_THAT(payloadsOf(out, VCD_OperatorConfigTag), ElementsAre(blob));
  // The next frame, which has no tag 255 from the camera, gets no second copy.
  EXPECT_THAT(payloadsOf(rig.frame(), VCD_OperatorConfigTag), IsEmpty());
}

TEST(StageStream, TagsOfAnEarlierStageAndOddAlarmTagsMakeWay) {
  StageRig rig("");
  const Packets out = rig.feed({frameOf("0020 0001 aa  0005 0001 ff  0002 0002 c040  003c 0001 bb  0011 0000 ee")});
  ASSERT_EQ(out.size(), 1);
  // Tags 0x20 and 5 stand before a tag that stays, so they keep place and length and become tag 9.
  // What follows tag 2 is cut off, and the stage writes its own tag 5. The digest tag, the last 21
  // bytes, is left out of the comparison.
  const std::string expected = std::string(kFrameInfo) + "0009 0001 aa  0009 0001 ff  0002 0002 c040  0005 0002 0000";
  // The flame bit keeps the first alarm bit up.
  EXPECT_EQ(Bytes(out[0].begin() + 12, out[0].end() - 21), hex(expected));
  // Now the first bit is cleared and the second, 4000, passes through. A frame without tag 2 gets
  // one.
  EXPECT_THAT(payloadsOf(rig.feed({frameOf("0002 0002 c000", 2)}), 2), ElementsAre(hex("4000")));
  EXPECT_THAT(payloadsOf(rig.feed({frameOf("", 3)}), 2), ElementsAre(hex("0000")));
}

TEST(StageStream, ObjectFlagsAreFoundAcrossChunksAndNothingElseIsTouched) {
  StageRig rig("external ObjectState #1 := true;");
  const Bytes record = objectAt(0x01020304, 100, 100).property(40, Bytes(8, 0xC0)).bytes();
  Packets in = {packetOf(kFrameInfo, 1, false)};
  // The flags, byte 4, lie in the second chunk, which holds bytes 3 and 4. The last chunk holds
  // the eight 0xC0 bytes of the property, which look like flags and must stay.
  const size_t cuts[] = {0, 3, 5, record.size() - 8, record.size()};
  for (uint16_t i = 0; i < 4; ++i) {
    // 0x80 marks a chunk that continues another and 0x40 one with more to come, so the four start
    // with 40, C0, C0 and 80. The length has one byte here, so a chunk must stay below 256 bytes.
    const Bytes header = {static_cast<uint8_t>((i > 0) << 7 | (i < 3) << 6), 4, 0,
                          static_cast<uint8_t>(cuts[i + 1] - cuts[i])};
    const Bytes chunk(record.begin() + cuts[i], record.begin() + cuts[i + 1]);
    in.push_back(test::rtpPacket(i + 2, test::join(header, chunk), 3600, i == 3));
  }
  Bytes expected = record;
  expected[4] = 0xC0;
  EXPECT_THAT(payloadsOf(rig.feed(in), VCD_ObjectPropTag), ElementsAre(expected));
}

TEST(StageStream, WithoutRulesTheCamerasStatesAreReportedAndOnlyTheDigestIsAdded) {
  StageRig rig;
  const Bytes in = frameOf("0005 0006 4000000180ff", 77);
  // Having no script differs from the empty script above: the camera's tag 5 stays as it came.
  EXPECT_THAT(rig.feed({in}), ElementsAre(test::join(in, hex("003c 0011"), Bytes(17))));
  // 4000 is state 2, bit 1 of the mask. The mask follows the latest frame, so one without states
  // brings it back to 0.
  EXPECT_EQ(rig.stage().getAlarmMask(), 0x80000002);
  rig.frame();
  EXPECT_EQ(rig.stage().getAlarmMask(), 0);
}

TEST(StageStream, ADisabledStagePassesFramesUnchanged) {
  StageRig rig(kYard);
  rig.stage().setEnabled(false);
  // Tag 0x20 must stay as it is here, although the enabled stage turns it into tag 9.
  const Packets in = {packetOf(kFrameInfo, 8, false), packetOf("0020 0001 aa", 9)};
  EXPECT_EQ(rig.feed(in), in);
  EXPECT_THAT(tagIds(rig.feed({packetOf("", 10)})), ElementsAre(VCD_ConfigHashTag));
}

TEST(StageStream, APacketShorterThanItsHeaderIsIgnored) {
  StageRig rig(kYard);
  // In turn: nothing, 8 of the 12 bytes of an RTP header, a header that announces two contributing
  // sources and holds one, and an extension of two words that holds one.
  for (const char* bytes : {"", "80e2 0001 00000001", "82e2 0001 00000001 ffffffff 00000000",
                            "90e2 0001 00000001 ffffffff abac 0002 00000000"}) {
    EXPECT_THAT(rig.feed({hex(bytes)}), IsEmpty()) << bytes;
  }
  // A packet of another type must not set the time either.
  C_VCDFrameEnd other;
  rig.stage().processPacket(&other);
  EXPECT_EQ(rig.stage().getCurrentTime(), 0);
}

TEST(StageStream, BeforeCreateFramesPassAndNoConfigurationIsTaken) {
  C_RTPPacket packet(frameOf("00ff 0004 000a0f0b"));
  const auto stage = std::make_unique<C_VCDRuleEngineWrapper>(C_VCDRuleEngineWrapperSettings{});
  Bytes blob = test::scriptBlob(kYard);
  EXPECT_FALSE(stage->setConfiguration(blob));
  stage->processPacket(&packet);
  stage->reset();
  // The packet lives on the test's stack, so the stage must not keep a reference to it. The digest
  // tag is written into this same packet.
  EXPECT_EQ(packet.refCount(), 1);
  EXPECT_THAT(tagIds({Bytes(packet.bytes().begin(), packet.bytes().end())}), ElementsAre(1, 255, 60));
}

TEST(StageStream, AFrameWithoutEndIsSentWhenTheQueueIsFullAndDroppedByReset) {
  StageRig rig(kYard);
  // The first 1024 packets fill the queue and leave. The other six wait for an end that does not
  // come, and without the reset they would leave with the next frame.
  EXPECT_EQ(rig.feed(Packets(1030, packetOf("0009 0000", 1, false))).size(), 1024);
  rig.stage().reset();
  const Packets out = rig.frame();
  ASSERT_EQ(out.size(), 1);
  EXPECT_EQ(C_RTPPacket(out[0]).sequenceNumber(), 0);
}

TEST(StageStream, AResetLetsTheDetectorsReportTheFacesThatItRemoves) {
  StageRig rig("BestFaceDetector #1 := { MinConfidence(50) }; external Event #1 := BestFace #1;");
  for (int frame = 1; frame <= 5; ++frame) {
    rig.frameWith([](test::StreamBuilder& camera) {
      camera.object(test::ObjectBuilder::face(3, {0, {10, 10, 50, 50}, 500, 200}));
    });
  }
  rig.stage().reset();
  // The report comes in the first frame after the reset, but with the time of the fifth frame,
  // 108000, and with 0 for the object.
  EXPECT_THAT(payloadsOf(rig.frame(), VCD_StdEvent1Tag), ElementsAre(hex("0001a5e0 00020001 00000000")));
  EXPECT_THAT(payloadsOf(rig.frame(), VCD_StdEvent1Tag), IsEmpty());
}

TEST(StageStream, ASinkThatKeepsThePoolCostsTagsButNoFrames) {
  struct Keeper : C_VCDSink {
    // The packet comes with a reference that now belongs to the sink. The test gives it back with
    // decRef at the end.
    void processPacket(C_VCDPacket* packet) override { kept.push_back(packet); }
    std::vector<C_VCDPacket*> kept;
  } sink;
  // Built after the sink, so the stage is destroyed first and does not outlive the sink it points
  // to.
  StageRig rig;
  rig.disconnect();
  rig.stage().connect(&sink);
  rig.feed(Packets(1030, packetOf("")));
  EXPECT_EQ(sink.kept.size(), 1024);
  // 058c is 1420, so the packet has 12 + 4 + 1420 bytes. It arrives although the sink still holds
  // 1024 packets.
  rig.feed({test::rtpPacket(1, test::join(hex("0009 058c"), Bytes(1420)))});
  EXPECT_EQ(sink.kept.size(), 1025);
  for (C_VCDPacket* packet : sink.kept) packet->decRef();
  EXPECT_EQ(rig.stage().freePackets(), 1024);
}

TEST(StageStream, AnApplicationsEventReachesTheRulesAtOnceOnlyBetweenFrames) {
  StageRig rig(kYard);
  rig.frame();
  // Reads the counter right after the event, which tells whether the rules saw it within the same
  // call.
  const auto cross = [&] {
    C_EventVCA event(makeEventId(VCAEventType::CrossedLine, 1), 5, 9);
    rig.stage().receive(event);
    return rig.stage().counters().valueOf(3);
  };
  EXPECT_EQ(cross(), 1);
  // This frame stays open, so the second event has to wait and the counter stays at 1. The end of
  // the frame then brings two events, since the first one came after the previous frame had left.
  rig.feed({packetOf(kFrameInfo, 2, false)});
  EXPECT_EQ(cross(), 1);
  EXPECT_EQ(payloadsOf(rig.feed({packetOf("", 3)}), VCD_StdEvent1Tag).size(), 2);
}

TEST(StageStream, ClearsTheCamerasAlarmMarksOnRequest) {
  StageRig rig;
  const auto cleared = [&](std::string_view tags) {
    C_RTPPacket packet(packetOf(tags));
    rig.stage().clearInputAlarmBits(packet);
    return Bytes(packet.payload().begin(), packet.payload().end());
  };
  // Cleared are 0x40 in byte 4 of tag 4, the top bit of the last byte in the 13-byte tag 0x51, and
  // the top bit of the first tag 2. The tag 0x51 of 9 bytes and the second tag 2 stay as they are.
  EXPECT_EQ(cleared("0004 0005 ffffffff ff  0051 000d ffffffffffffffff ffffffff ff  0051 0009 ffffffffffffffffff"
                    "0002 0002 ffff  0030 0001 02  0002 0002 ffff"),
            hex("0004 0005 ffffffff bf  0051 000d ffffffffffffffff ffffffff 7f  0051 0009 ffffffffffffffffff"
                "0002 0002 7fff  0030 0001 02  0002 0002 ffff"));
}

}  // namespace
