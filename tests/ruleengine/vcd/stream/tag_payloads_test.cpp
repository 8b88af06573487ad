/*
 * Stream tags are checked here in both directions: what the encoder puts, and what the getters
 * make of given bytes. Frame collects many tags in one stream and notes for each the expected id,
 * payload digits and a check; decodeAndCheck() then ends the frame, decodes its packets and works
 * through the notes in the order of writing. The TagGetters tests skip the encoder's put methods
 * for the most part and stand a decoder on a single payload through At. They cover odd lengths,
 * counts beyond a record's room and payloads cut short.
 */
#include <gmock/gmock.h>

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/stream/payloads/entry_list.h"
#include "ruleengine/vcd/trajectory/trajectory.h"
#include "tests/support/stream_samples.h"

namespace {

using test::Bytes;
using test::hex;
using test::Tag;
using testing::ElementsAre;
using Getters = C_VCDLayerDecoder_RTP_Base;
using Putters = C_VCDLayerEncoder_RTP_Base;

// A decoder that stands at this tag.
struct At : C_VCDLayerDecoder_RTP {
  // The base is built before the member buffer exists, so it starts with an empty writer and gets
  // the real one from init() in the body. A long payload may take several packets; all are decoded
  // before a getter is called.
  At(uint16_t id, const Bytes& payload) : C_VCDLayerDecoder_RTP(C_VCDBitWriter()) {
    init(C_VCDBitWriter(buffer));
    for (const Bytes& packet : test::StreamBuilder().beginLayer(0).tag(id, payload).endFrame()) decode(packet);
  }
  explicit At(const Tag& tag) : At(tag.id, tag.payload) {}
  Bytes buffer = Bytes(70000);
};

// The decoder is a temporary that dies with the return statement, so Record must not point into
// its buffer. A refusal becomes nullopt, which compares unequal to every expected value.
template <class Record>
std::optional<Record> read(uint16_t id, const Bytes& payload, bool (Getters::*getter)(Record&) const) {
  Record record{};
  return (At(id, payload).*getter)(record) ? std::optional(record) : std::nullopt;
}

// One frame, in which each tag is checked against its known bytes and read back once the packets have arrived.
class Frame : public testing::Test {
 protected:
  // This filler goes ahead of all tags under test. decodeAndCheck() passes over it by its id, so
  // it needs no entry in expected.
  Frame() { stream.beginLayer(3600).tag(VCD_IgnoreTag, Bytes(1300)); }

  // The check runs long after the caller has returned, so it must capture locals by value. The
  // digits are only viewed, not copied, and have to be literals or live as long. A failed put ends
  // this method early and leaves no entry behind.
  void expectTag(bool written, uint16_t id, std::string_view digits, std::function<void()> check = nullptr) {
    ASSERT_TRUE(written) << "tag " << id;
    expected.push_back({id, digits, std::move(check)});
  }

  // type_identity_t keeps the last parameter out of deduction: Record follows from the getter
  // alone, and callers can pass a braced list or a plain number. The lambda copies the record,
  // which is often a temporary at the call.
  template <class Record>
  void expectRecord(bool written, uint16_t id, std::string_view digits, bool (Getters::*getter)(Record&) const,
                    const std::type_identity_t<Record>& record) {
    expectTag(written, id, digits, [=, this] {
      Record back{};
      EXPECT_TRUE((decoder.*getter)(back));
      EXPECT_TRUE(back == record);
    });
  }

  template <class Record>
  void roundTrip(bool (Putters::*putter)(const Record&), bool (Getters::*getter)(Record&) const,
                 const std::type_identity_t<Record>& record, uint16_t id, std::string_view digits = {}) {
    expectRecord((encoder.*putter)(record), id, digits, getter, record);
  }

  void decodeAndCheck() {
    size_t next = 0;
    for (const Bytes& packet : stream.endFrame()) {
      for (decoder.decode(packet); decoder.hasTag(); decoder.nextTag()) {
        if (decoder.getTag() == VCD_IgnoreTag) continue;
        // at() throws on a tag that nobody announced, which fails the test. Tags that are missing
        // show up in the comparison of next with the size after the loop.
        const Expected& tag = expected.at(next++);
        SCOPED_TRACE(tag.id);
        ASSERT_EQ(decoder.getTag(), tag.id);
        // The digits pass through hex() and back so that their spaces do not matter.
        if (!tag.digits.empty()) {
          EXPECT_EQ(test::toHex(decoder.getPayload()), test::toHex(hex(tag.digits)));
        }
        if (tag.check) tag.check();
      }
    }
    EXPECT_EQ(next, expected.size());
    EXPECT_EQ(decoder.getErrors(), 0U);
  }

  void putFrameTags();
  void putEventTags();
  void putSettingsAndBlobs();
  void putObjectTags();
  void putMaps();
  void putTrajectoriesAndAttributes();

  struct Expected {
    uint16_t id;
    std::string_view digits;  // empty where another test pins the format
    std::function<void()> check;
  };

  // The order of these members counts: encoder refers into stream, and decoder writes into buffer,
  // so each must come after the one it uses.
  test::StreamBuilder stream;
  C_VCDLayerEncoder_RTP& encoder = stream.encoder();
  Bytes buffer = Bytes(70000);
  C_VCDLayerDecoder_RTP decoder{C_VCDBitWriter(buffer)};
  std::vector<Expected> expected;
};

void Frame::putFrameTags() {
  constexpr VCDSyncPoint kSync = {1, 0x2'0000'0003};
  roundTrip(&Putters::putFrameInfo, &Getters::getFrameInfoExt, {1, 640, 360}, 1, "0001 0280 0168");
  // The fourth value is optional on the wire. Here it adds 0005; in the line above the payload
  // ends after 0168, and the same getter reads both.
  roundTrip(&Putters::putFrameInfo, &Getters::getFrameInfoExt, {1, 640, 360, 5}, 1, "0001 0280 0168 0005");
  roundTrip<VCDLayerInfo>(&Putters::putLayerInfo, &Getters::getLayerInfo, {1, 2, 3}, 0, "0001 00000002 00000003");
  // Each 64-bit time goes out with its low word first: 0x3'0000'0002 becomes 00000002 00000003.
  roundTrip<VCDLayerTimes>(&Putters::putLayerInfo, &Getters::getLayerTimes, {1, 0x3'0000'0002, 0x5'0000'0004}, 0,
                           "0001 00000002 00000003 00000004 00000005");
  // The word order depends on the overload, though the tag is 7 both times. The whole sync point
  // is written high word first, 2 then 3; the separate arguments below give 3 then 2, which needs
  // getSyncInfoParts().
  expectRecord(encoder.putSyncInfo(kSync), 7, "00000001 00000002 00000003", &Getters::getSyncInfo, kSync);
  expectRecord(encoder.putSyncInfo(1, kSync.time), 7, "00000001 00000003 00000002", &Getters::getSyncInfoParts, kSync);
  expectRecord(encoder.putSyncInfoTag2(1, kSync.time), 75, "00000001 00000003 00000002", &Getters::getSyncInfoParts,
               kSync);
  // The encoder multiplies the first value by three, 9000 to 27000 or 0x6978, and the getter
  // undoes it. With 0xC0 the value 3 is written as 0003; with 0x80 in the next case that word is
  // absent and 04 follows 0002 directly.
  roundTrip(&Putters::putDomeInfo, &Getters::getDomeInfo, {9000, 1, 2, 0xC0, 3, 4}, 58, "c0 6978 0001 0002 0003 04");
  roundTrip(&Putters::putDomeInfo, &Getters::getDomeInfo, {0, 1, 2, 0x80, 0, 4}, 58, "80 0000 0001 0002 04");
  // Each entry is one byte, the flag on top and the number below: true and 50 give 0x80 + 0x32 =
  // 0xB2.
  roundTrip(&Putters::putCrowdDensity, &Getters::getCrowdDensity, {3, {{{true, 50}, {false, 0}, {true, 1}}}}, 56,
            "03 b2 00 81");
  // No plain round trip is possible: 9000 is written unchanged as 0x2328, and the getter returns
  // three times that, 27000.
  expectTag(encoder.putPtzInfos({1, {{{1, 9000, 2, 3}}}}), 79, "00000001 2328 0002 0003", [this] {
    VCDPtzInfos infos;
    EXPECT_TRUE(decoder.getPtzInfos(infos));
    EXPECT_THAT(std::span(infos.entries).first(infos.count), ElementsAre(VCDPtzInfos::Entry{1, 27000, 2, 3}));
  });
}

void Frame::putEventTags() {
  // Flags travel with the lowest bit first. Bits 0 and 1 of 0x203 make C0 and bit 9 makes 40. Only
  // sixteen bits are written, so bit 16 of 0x10203 is lost and 0x203 comes back.
  expectRecord(encoder.putAlarmFlags(0x10203), 2, "c040", &Getters::getAlarmFlags, 0x203);
  expectRecord(encoder.putEventState(0x1FF), 5, "ff80", &Getters::getEventState, 0x1FF);
  roundTrip(&Putters::putObjectState, &Getters::getObjectState, {7, 0x8002}, 32, "00000007 4001");
  roundTrip(&Putters::putSystemEvent, &Getters::getSystemEvent, {1, 2, 3}, 16, "00000001 00000002 00000003");
  roundTrip(&Putters::putStdEvent1, &Getters::getStdEvent1, {1, 2, 3}, 17, "00000001 00000002 00000003");
  roundTrip(&Putters::putStdEvent2, &Getters::getStdEvent2, {1, 2, 3, 4}, 18, "00000001 00000002 00000003 00000004");
  roundTrip(&Putters::putAudioAiAlarmEvent, &Getters::getAudioAiAlarmEvent, {1, 2, 3, 4, true, false}, 81,
            "0000000000000001 02 03 0004 80");
  expectTag(encoder.putAlarmChanges({3, {{{1, 2}, {3, 36}, {5, 2}}}}), 10, "0000000102 0000000324 0000000502", [this] {
    VCDAlarmChanges changes;
    EXPECT_TRUE(decoder.getAlarmChanges(changes));
    EXPECT_EQ(changes.count, 3U);
    EXPECT_EQ(changes.entries[1], (VCDAlarmChanges::Entry{3, 36}));
    EXPECT_EQ(changes.toggleMask, 0x10U);
  });
}

void Frame::putSettingsAndBlobs() {
  roundTrip(&Putters::putConfigInfo, &Getters::getConfigInfo, {3}, 48, "03");
  roundTrip(&Putters::putConfigHash, &Getters::getConfigDigest, {0, VCDConfigDigest{1, 2}}, 60,
            "00 01020000000000000000000000000000");
  roundTrip(&Putters::putAudioAiConfig, &Getters::getAudioAiConfig, {3, {true, false, true}}, 253, "03 a0");
  roundTrip(&Putters::putSnapshot, &Getters::getSnapshot, {{1, 2}, {3, 4}, {5, 6}}, 84,
            "00000001 00000002 03 04 00000002 0506");
  // Writing stops at the zero character although the length says 5, and no terminator is sent.
  // Reading into three places keeps two characters and ends with a zero; the array starts full of
  // ones so that this zero must have been written by the getter.
  expectTag(encoder.putConfigName({u"A\u20ACC\0D", 5}), 51, "0041 20ac 0043", [this] {
    std::array<char16_t, 3> name = {1, 1, 1};
    EXPECT_TRUE(decoder.getConfigName(name));
    EXPECT_THAT(name, ElementsAre(u'A', u'\u20AC', 0));
  });
  expectTag(encoder.putTransparentData({1, 2, Bytes{3, 4}}), 8, "00000001 0002 0304", [this] {
    VCDTransparentData record;
    EXPECT_TRUE(decoder.getTransparentData(record));
    EXPECT_THAT(record.data, ElementsAre(3, 4));
  });
  // Gzip is only a request: two bytes are stored as they are, under compression byte 00.
  expectTag(encoder.putCompressedMetadataContainer(Bytes{1, 2}, VCDCompression::Gzip), 85, "00 00000002 0102");
  // 5000 equal bytes do get compressed: 02, the unpacked size 0x1388, then the gzip signature 1f
  // 8b. The container header takes five bytes, so 5 + 9 is the gzip header's operating system
  // byte, where 3 stands for Unix.
  expectTag(encoder.putCompressedMetadataContainer(Bytes(5000, 7), VCDCompression::Gzip), 85, {}, [this] {
    EXPECT_EQ(test::toHex(decoder.getPayload().first(7)), "02 00 00 13 88 1f 8b");
    EXPECT_EQ(decoder.getPayload()[5 + 9], 3);
    VCDMetadataContainer container;
    EXPECT_TRUE(decoder.getMetadataContainer(container));
    EXPECT_EQ(container.content, Bytes(5000, 7));
  });
}

void Frame::putObjectTags() {
  Bytes record(16);
  C_VCDObjectEncoder object{C_VCDBitWriter(record)};
  object.beginObject(7, 0, 0);
  object.putSplitInfo(3);
  // One finished object record is put under two tags, so both payloads are the same eleven bytes.
  expectTag(encoder.putObject(object), 4, "00000007 00 0204 00000003");
  expectTag(encoder.putFaceObject(object), 62, "00000007 00 0204 00000003");
  // An extension with an empty last member is refused. Had it left a tag behind, decodeAndCheck()
  // would meet it here in place of the next one.
  EXPECT_FALSE(encoder.putObjectExtension({7, 1, 50, {}}));
  expectTag(encoder.putObjectExtension({7, 1, 50, {1, 2, 30, 40}}), 15,
            "00000007 01 00 0602 3202 120f 5010 21c2 50e1 30f2 8000 0044 d000 00");
  const uint32_t ids[] = {3, 4};
  expectTag(encoder.putMergeList({{1, 2}, ids}), 11, "00000001 00000002 00000003 00000004");
  // Without ids the payload is just the two leading words; the list has no count field of its own.
  expectTag(encoder.putSplitList({{1, 2}, {}}), 12, "00000001 00000002");
}

void Frame::putMaps() {
  // The values are set in the last cell of the grid, where a map cut short or shifted would lose
  // them. The payload digits are left out, so only the round trip is judged.
  constexpr VCDMapGrid kGrid = {128, 128, 8, 8, 1, 2};
  VCDMotionMap motion = {.grid = kGrid};
  motion.cell(127, 127) = 1;
  roundTrip(&Putters::putMotionMap, &Getters::getMotionMap, motion, 3);
  VCDBlockTrackingMap vectors = {.grid = kGrid};
  vectors.flags.back() = 1;
  // A negative value shows that the sign survives.
  vectors.dx.back() = -5;
  roundTrip(&Putters::putBlockTrackingMap, &Getters::getBlockTrackingMap, vectors, 49);
  VCDBlockTrackingMapPolar polar = {.grid = kGrid};
  polar.cell(3, 4) = VCDPolarCell(9, 2);
  polar.setAlarm(3, 4);
  roundTrip(&Putters::putBlockTrackingMapPolar, &Getters::getBlockTrackingMapPolar, polar, 52);
}

void Frame::putTrajectoriesAndAttributes() {
  // The checks use this box after the method has returned, which works because it is static.
  static constexpr VCDTrajectoryBox kBox = {10, 20, 30, 60};
  const auto withPoint = [](auto& trajectory) -> auto& {
    trajectory.push_back();
    trajectory.m_points.front().m_center = {20, 40};
    trajectory.m_points.front().m_box = kBox;
    return trajectory;
  };
  // Trajectory is deduced from the getter. Each check builds its own allocator and trajectory,
  // since those below are gone by the time it runs; the allocator comes first so that it outlives
  // the trajectory that uses it.
  const auto hasPoint = [this]<class Trajectory>(bool (Getters::*getter)(Trajectory&) const) {
    return [this, getter] {
      typename Trajectory::DynamicAllocator nodes;
      Trajectory back(&nodes);
      ASSERT_TRUE((decoder.*getter)(back));
      EXPECT_EQ(back.m_points.front().m_box, kBox);
    };
  };
  VCDTrajectory::DynamicAllocator nodes;
  VCDFaceTrajectory::DynamicAllocator faceNodes;
  VCDTrajectory trajectory(&nodes);
  VCDFaceTrajectory face(&faceNodes);
  expectTag(encoder.putTrajectory(withPoint(trajectory)), 6, {}, hasPoint(&Getters::getTrajectory));
  // withPoint() is not called again here, because it would append a second point to the same
  // trajectory.
  expectTag(encoder.putTrajectory2(trajectory), 66, {}, hasPoint(&Getters::getTrajectory2));
  expectTag(encoder.putFaceTrajectory(withPoint(face)), 65, {}, hasPoint(&Getters::getFaceTrajectory));

  const C_VCDAttributeList list = {{{0, std::make_shared<C_VCDStringAttribute>()}}, 3600, 7};
  // The list is const, but its attributes sit behind shared pointers and can still be filled.
  list.m_attributes.at(0)->setString("AB 123");
  expectTag(encoder.putAttributes(list), 83, {}, [this] {
    C_VCDAttributeList back;
    ASSERT_TRUE(decoder.getAttributes(back));
    EXPECT_EQ(back.m_attributes.at(0)->getString(), "AB 123");
  });
  expectTag(encoder.putProcessedAttributes({5, list}), 86, {}, [this] {
    C_VCDProcessedAttributes back;
    ASSERT_TRUE(decoder.getProcessedAttributes(back));
    EXPECT_EQ(back.m_value, 5U);
    EXPECT_EQ(back.m_list.m_objectId, 7U);
  });
}

TEST_F(Frame, WithEveryTagOperationComesBackEqual) {
  putFrameTags();
  putEventTags();
  putSettingsAndBlobs();
  putObjectTags();
  putMaps();
  putTrajectoriesAndAttributes();
  // This has to come last, as it ends the frame that the put methods write into.
  decodeAndCheck();
}

// Each put must refuse before it writes anything. The list of expected tags is empty, so a single
// stray tag fails decodeAndCheck().
TEST_F(Frame, CountBeyondItsRecordWritesNoTag) {
  EXPECT_FALSE(encoder.putAlarmChanges({.count = 129}));
  EXPECT_FALSE(encoder.putPtzInfos({.count = 129}));
  EXPECT_FALSE(encoder.putAudioAiConfig({.count = 4}));
  EXPECT_FALSE(encoder.putCrowdDensity({.count = 4}));
  decodeAndCheck();
}

TEST(TagGetters, ReadKnownBytes) {
  // The short form has one word for each time. The first, 9, is the upper half of the later time;
  // the second, 2, is taken off it and gives 7 for the earlier one. Both lower halves come back as
  // 0xFFC00000.
  EXPECT_EQ(read(0, hex("0001 00000009 00000002"), &Getters::getLayerTimes),
            (VCDLayerTimes{1, 0x7'FFC0'0000, 0x9'FFC0'0000}));
  // With the lowest bit first, 80 is bit 0 and the 01 in the fourth byte is bit 31. The fifth byte
  // starts over at bit 0, so its 40 adds bit 1.
  EXPECT_EQ(read(2, hex("80000001 40"), &Getters::getAlarmFlags), 0x80000003U);
  EXPECT_EQ(read(32, hex("00000007 8000 ff"), &Getters::getObjectState), (VCDObjectState{7, 1}));
  EXPECT_EQ(read(76, hex("90"), &Getters::getFireAlarm), (VCDFireAlarm{true, false, false, true}));
  EXPECT_EQ(read(4097, hex("00000102"), &Getters::getGocStreamId), 258U);

  VCDCounters counters;
  ASSERT_TRUE(At(38, hex("02 05 00000009 06 00000100")).getCounter(counters));
  EXPECT_THAT(std::span(counters.entries).first(counters.count),
              ElementsAre(VCDCounters::Entry{5, 9}, VCDCounters::Entry{6, 256}));

  VCDAlarmEventExt ext;
  // The top four bits of F123 are not part of the id. The length stays 4, while text() stops at
  // the zero after "AB"; the last byte, 44, lies beyond the length.
  ASSERT_TRUE(At(67, hex("f123 80 0004 41420043 44")).getAlarmEventExt(ext));
  EXPECT_EQ(std::tuple(ext.id, ext.changed, ext.length, ext.text()), std::tuple(0x123, true, 4, "AB"));

  VCDAlarmEvent event;
  ASSERT_TRUE(At(50, test::join(hex("00000e10 a005 a3 02"), Bytes(80, 0x41))).getAlarmEvent(event));
  EXPECT_EQ(std::tuple(event.time, event.id, event.spareBits, event.changeCount), std::tuple(3600U, 5, 0x53, 2));
  EXPECT_EQ(std::tuple(event.isState, event.state, event.deleted, event.hasMoreInfo),
            std::tuple(true, false, true, false));
  // Eighty bytes would be forty characters, but the name keeps 31 and then a terminator.
  EXPECT_EQ(event.name.data(), std::u16string(31, 0x4141));

  std::array<VCDCellTable::Cell, 2> cells;
  VCDCellTable table = {.cells = cells};
  // Cells are packed without padding, 17 bits each: a flag and two 8-bit values. Two cells take 34
  // bits and so fill five bytes.
  ASSERT_TRUE(At(71, hex("40 02 01 03040506 0007 8081 00c100")).getTag71Grid(table));
  EXPECT_THAT(table.layout, ElementsAre(3, 4, 5, 6));
  EXPECT_THAT(cells, ElementsAre(VCDCellTable::Cell{true, 1, 2}, VCDCellTable::Cell{false, 3, 4}));
  // Three cells need 51 bits, and nine bytes are there. The refusal comes from the span, which has
  // room for two.
  EXPECT_FALSE(At(71, test::join(hex("40 03 01 03040506 0007"), Bytes(9))).getTag71Grid(table));
}

TEST(TagGetters, FireBoxesAreFoundBetweenTheDetectorsFigures) {
  const std::string box = "0001 0002 000a 0014 ";
  const std::string last = "0005 0006 0001 0001 ";
  const std::pair<uint16_t, std::string> kCases[] = {
      {69, std::string(40, 'f') + "0001" + box},
      {70, "90" + std::string(20, 'f') + box},
      {73, "01" + box + "02 01" + box + "ffffffff" + last + "ffffffff"},
      {74, "01" + box + "02" + box + "ffffffffffff" + last + "ffffffffffff"},
  };
  for (const auto& [id, digits] : kCases) {
    SCOPED_TRACE(id);
    const At tag(id, hex(digits));
    C_VCDFireDetectionInfo info;
    EXPECT_EQ(tag.getFireDetectionBoxes(info), id >= 73);
    // This holds for 73 and 74 as well: the getter accepts them but leaves the candidates to the
    // fuller getters below.
    EXPECT_TRUE(info.candidateBoxes.empty());
    ASSERT_TRUE(id == 69 || id == 73 ? tag.getFlameDetectionInfo(info) : tag.getSmokeDetectionInfo(info));
    EXPECT_EQ(info.alarmBoxes.size(), 1U);
    // The wire has position and size, the record has corners: 1 + 10 = 11 and 2 + 20 = 22.
    EXPECT_EQ(info.alarmBoxes[0], (VCDRectangleT<uint16_t>{1, 2, 11, 22}));
    if (id < 73) continue;
    EXPECT_EQ(info.candidateBoxes[1], (VCDRectangleT<uint16_t>{5, 6, 6, 7}));
  }
}

TEST(TagGetters, ContainerHoldsTheBytesThatAreReallyThere) {
  VCDMetadataContainer container;
  // The header announces 0x1000 bytes but two follow, and those two are the content.
  ASSERT_TRUE(At(85, hex("00 00001000 0102")).getMetadataContainer(container));
  EXPECT_THAT(container.content, ElementsAre(1, 2));

  Bytes payload =
      test::writtenBy([](auto& out) { encodeVCDMetadataContainer(out, Bytes(100, 7), VCDCompression::Gzip); });
  // Byte 4 is the lowest of the announced size. Too large a size, 200 for 100 bytes, is accepted
  // and the content keeps its true length; 99 is too small, so the getter refuses and empties the
  // container.
  payload[4] = 200;
  ASSERT_TRUE(At(85, payload).getMetadataContainer(container));
  EXPECT_EQ(container.content, Bytes(100, 7));
  payload[4] = 99;
  EXPECT_FALSE(At(85, payload).getMetadataContainer(container));
  EXPECT_TRUE(container.content.empty());
  payload[1] = 0xFF;
  EXPECT_FALSE(At(85, payload).getMetadataContainer(container));
  // The size now claims more than four billion bytes. The capacity shows that no memory was
  // reserved on the strength of that claim.
  EXPECT_LE(container.content.capacity(), 200U);
}

TEST(TagGetters, AlgorithmDecidesWhetherATrajectoryStartsSigned) {
  VCDTrajectory::DynamicAllocator nodes;
  VCDTrajectory trajectory(&nodes);
  trajectory.push_back();
  trajectory.m_points.front().m_center = {-3, 4};
  test::StreamBuilder stream;
  ASSERT_TRUE(stream.encoder().putTrajectory(trajectory));
  At tag(test::tagsOf(stream.endFrame()).at(0));

  ASSERT_TRUE(tag.getTrajectory(trajectory));
  EXPECT_EQ(trajectory.m_points.front().m_center.x, -3);
  // The same payload is read again from its start. Under this algorithm the bits of -3 are taken
  // as unsigned and give a positive number.
  tag.setAlgorithmId(0x00070001);
  ASSERT_TRUE(tag.getTrajectory(trajectory));
  EXPECT_GT(trajectory.m_points.front().m_center.x, 0);
}

TEST(TagGetters, RefuseCountsBeyondTheirRecordsEvenWhenTheBytesAreThere) {
  struct Case {
    uint16_t id;
    std::string_view header;
    size_t bytesBehind;
  };
  // Where a count is announced, enough bytes follow to satisfy it, so that only the record's limit
  // can refuse: 0x21 means 33 counters, and 33 * 5 bytes are there. The cell table claims 95 * 95
  // cells of 17 bits, 19,179 bytes, and gets 20,000.
  constexpr Case kCases[] = {
      {VCD_AlarmChangesTag, "", 129 * 5},
      {VCD_PTZInfosTag, "", 129 * 10},
      {VCD_CounterTag, "21", 33 * 5},
      {VCD_CrowdDensityTag, "04", 4},
      {VCD_AudioAiConfigTag, "04", 1},
      {VCD_AlarmEventExtTag, "0001 00 0fa1", 4001},
      {VCD_CellTableTag, "40 5f 5f 00000000 0000", 20000},
      {VCD_FlameDetectionInfoTag, "0000000000000000000000000000000000000000 0100", 256 * 8},
      {VCD_SnapshotTag, "00000000 00000000 00 00 ffffffff", 8},
      {VCD_CompressedMetadataContainerTag, "01 00000008", 8},
      {VCD_ConfigInfoTag, "01", 15},
      {VCD_ConfigHashTag, "01", 17},
  };
  for (const Case& c : kCases) {
    At tag(c.id, test::join(hex(c.header), Bytes(c.bytesBehind)));
    EXPECT_EQ(test::callEveryGetter(tag).accepted, 0) << c.id;
  }
  // Fourteen bytes fall between the two accepted forms, which have 10 and 18.
  EXPECT_FALSE(read(VCD_LayerInfoTag, Bytes(14), &Getters::getLayerTimes));
}

TEST(TagGetters, AcceptEverySampleAndRefuseItWithoutItsLastByte) {
  // These end where the payload ends, or in bytes that a reader does without.
  const uint16_t kOpenEnded[] = {VCD_AlarmFlagsTag, VCD_ObjectStateTag, VCD_ConfigNameTag,
                                 VCD_CompressedMetadataContainerTag};
  for (Tag sample : test::sampleTags()) {
    SCOPED_TRACE(sample.id);
    At whole(sample);
    const test::GetterResults results = test::callEveryGetter(whole);
    EXPECT_GT(results.accepted, 0);
    EXPECT_EQ(results.refusedProperties, 0);

    sample.payload.pop_back();
    if (std::ranges::count(kOpenEnded, sample.id) > 0) continue;
    At cut(sample);
    // Fewer, not none: several getters may accept one tag, and one that needs less of it can still
    // succeed.
    EXPECT_LT(test::callEveryGetter(cut).accepted, results.accepted);
  }
}

TEST(EntryList, ComesBackThroughHeaderAndWalker) {
  const Bytes list = test::writtenBy([](C_VCDBitWriter& writer) {
    C_VCDEntryListBuilder builder(writer);
    EXPECT_TRUE(builder.beginEntryList(1, VCDStreamHeader::kNoValue) && builder.addEntry({2, 3, 4, 5}));
  });
  EXPECT_EQ(list, hex("00000001 ffffffff 10 00000002 00000003 04 05"));

  C_VCDBitReader reader(list);
  const VCDStreamHeader header = readVCDStreamHeader(reader);
  EXPECT_EQ(header.first(), 1U);
  EXPECT_FALSE(header.second());
  // The walker goes on where the header left the reader, so the header must be read first.
  C_VCDEntryWalker walker(reader, header.entryCount);
  VCDListEntry entry;
  ASSERT_TRUE(walker.nextEntry(entry));
  EXPECT_EQ(entry, (VCDListEntry{2, 3, 4, 5}));
  EXPECT_FALSE(walker.nextEntry(entry));

  // Eight bytes hold both leading words but not the byte after them. The header then counts as
  // unread, and even first() is empty.
  C_VCDBitReader cut(list.data(), 8);
  EXPECT_FALSE(readVCDStreamHeader(cut).first());
}

}  // namespace
