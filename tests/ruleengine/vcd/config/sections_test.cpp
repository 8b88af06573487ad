/*
 * Runs configuration sections through the decoder and the encoder and pins where each of them
 * refuses. Section wraps a payload into one element and opens a decoder on it, and Output gives an
 * encoder its buffer. The first tests walk the shared samples in both directions, cut short and
 * with too little room. The later ones use hand-written payloads or records for limits, unit
 * conversions, dropped surplus and what a record holds after a refusal.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/support/allocation_counter.h"
#include "tests/support/config_samples.h"

namespace {

using test::Bytes;
using test::hex;
using test::join;
using testing::ElementsAre;

// A decoder that stands on one element. The heap block ends with the payload, so that ASan sees a read beyond it.
class Section {
 public:
  Section(uint16_t tag, std::span<const uint8_t> payload)
      : m_blob(join(hex("00000001"), test::configElement(tag, payload))) {
    // This comes before the reader is made, because shrinking may move the bytes to another heap
    // block and leave an earlier reader on freed memory.
    m_blob.shrink_to_fit();
    m_decoder.open(C_VCDBitReader(m_blob));
  }
  // The tests often call through a temporary Section, which lives until the end of the full
  // expression. Do not keep the decoder's address or a reference to it beyond that.
  C_VCAConfigDecoder* operator->() { return &m_decoder; }
  C_VCAConfigDecoder& operator*() { return m_decoder; }

 private:
  Bytes m_blob;
  C_VCAConfigDecoder m_decoder;
};

// Starts full of 1 bits, which show wherever a writer leaves something unwritten.
struct Output {
  Bytes buffer = Bytes(10000, 0xFF);
  // Must stay below buffer: members are initialized in the order of declaration, and the encoder
  // is built from the buffer.
  C_VCAConfigEncoder encoder{buffer};

  std::string text() const { return test::toHex(encoder.buffer()); }
};

bool isAccepted(uint16_t tag, std::span<const uint8_t> payload) {
  // The sample supplies just the recode function for the tag; the payload is the caller's. The
  // result is dereferenced as found, so the tag must be one of the sample tags.
  const auto sample = std::ranges::find(test::configSamples(), tag, &test::ConfigSample::tag);
  Output output;
  return sample->recode(*Section(tag, payload), output.encoder);
}

template <class Record>
bool isWritten(bool (*write)(C_VCDBitWriter&, const Record&), const Record& record) {
  // The bytes vanish with the temporary Output. What counts is whether the writer took the record,
  // with 10000 bytes of room so that space is not the reason for a refusal.
  return Output().encoder.encode(1, write, record);
}

TEST(Sections, RecordsAndBytesAgreeInBothDirections) {
  for (const test::ConfigSample& sample : test::configSamples()) {
    SCOPED_TRACE(sample.tag);
    const std::string element = test::toHex(test::configElement(sample.tag, sample.payload));
    Output written;
    // Counting starts after Output has allocated its buffer, and the count is read before text()
    // builds strings, so it covers encodeRecord alone.
    const test::AllocationCounter allocations;
    const bool good = sample.encodeRecord(written.encoder);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_TRUE(good);
    EXPECT_EQ(written.text(), element);

    // Decoding the sample and writing it again must give the same bytes, so a field lost on the
    // way shows up here.
    Output recoded;
    EXPECT_TRUE(sample.recode(*Section(sample.tag, sample.payload), recoded.encoder));
    EXPECT_EQ(recoded.text(), element);
  }
}

TEST(Sections, ACutPayloadIsRefusedUnlessItIsAnOlderForm) {
  for (const test::ConfigSample& sample : test::configSamples()) {
    // Collects the lengths below the full one that are still accepted. A sample that gains an
    // optional tail must list its shorter lengths in shorterForms.
    std::vector<size_t> accepted;
    for (size_t length = 0; length < sample.payload.size(); ++length) {
      if (isAccepted(sample.tag, std::span(sample.payload).first(length))) accepted.push_back(length);
    }
    EXPECT_EQ(accepted, sample.shorterForms) << "tag " << sample.tag;
  }
}

TEST(Sections, ASectionWithoutRoomAddsNothing) {
  for (const test::ConfigSample& sample : test::configSamples()) {
    // The last round has exactly the room needed, header included. In the rounds before it,
    // buffer() must stay empty, so a header that was already begun may not remain.
    for (size_t room = 0; room <= sample.payload.size() + kShortElementHeader; ++room) {
      Bytes buffer(room);
      C_VCAConfigEncoder encoder(buffer);
      const bool fits = room == sample.payload.size() + kShortElementHeader;
      EXPECT_EQ(sample.encodeRecord(encoder), fits) << "tag " << sample.tag << " in " << room;
      EXPECT_EQ(encoder.buffer().size(), fits ? room : 0);
    }
  }
}

TEST(Sections, CountsAndValuesAreTakenUpToTheirLimit) {
  const std::string detector = "00000000 08 0000 0000 0000 0000";
  const std::string camera = "0100 0100 0000 0000 00000000 00000000 00000000";
  const std::string region = "01 00 05 000000000000000000000000" + test::toHex(Bytes(64, 0x0F));
  // Each row pairs the last accepted payload with the nearest refused one. For tag 0x8101 the last
  // two words are multiplied: 0x40 * 0x40 = 4096 passes and 2 * 0x801 = 4098 does not. ffff by
  // ffff is there because the product, 4294836225, would turn negative in a signed 32-bit integer
  // and slip under the limit. Tag 2 takes 3 to 16 points, tag 20 needs at least 2, and tag 21
  // takes at most 8.
  const struct {
    uint16_t tag;
    std::string lastGood;
    std::string firstBad;
  } cases[] = {
      {0x8101, detector + "0040 0040", detector + "0002 0801"},
      {0x8101, detector + "0000 ffff", detector + "ffff ffff"},
      {0x0101, "00 80", "00 81"},
      {2, "0000 0000 00 00 03", "0000 0000 00 00 02"},
      {2, "0000 0000 00 00 10", "0000 0000 00 00 11"},
      {20, "0000 0000 00 02", "0000 0000 00 01"},
      {21, "0000 0000 00 00 00 08", "0000 0000 00 00 00 09"},
      {34, "03", "04"},
      {34, "01 8d", "01 8e"},
      {0, camera + "00010001 00010001", camera + "00010000 00010001"},
      {0, camera + "ffffffff ffffffff", camera + "ffffffff 00000000"},
      {32, "00 01 05", "00 01 06"},
      {32, "00 01 01", "00 01 00"},
      {85, "0400 00 10", "0400 00 11"},
      {85, "0200 00 0040", "0200 00 0041"},
      {1, "04", "05"},
      {18, "04", "05"},
      {73, "04", "05"},
      {78, "04", "05"},
      {18, "00 00 0000 00 40 40", "00 00 0000 00 40 41"},
      {67, "40 3f", "40 40"},
      {68, "10", "11"},
      {81, "10", "11"},
      {81, region + "00", region + "01"},
      {43, "00 20", "00 21"},
      {49, "08", "09"},
      {0xFF10, "00 03", "00 04"},
      {98, "00 0000 01 02 00 01 01", "00 0000 01 02 00 01 02"},
  };
  // Zero bytes behind the payload keep a large count from being refused just because its data is
  // missing, so a refusal is due to the value itself.
  const Bytes plenty(4200);
  for (const auto& c : cases) {
    EXPECT_TRUE(isAccepted(c.tag, join(hex(c.lastGood), plenty))) << c.tag << ": " << c.lastGood;
    EXPECT_FALSE(isAccepted(c.tag, join(hex(c.firstBad), plenty))) << c.tag << ": " << c.firstBad;
  }
}

TEST(Sections, RecordsWithoutAWireFormAreRefused) {
  const auto line = [](uint32_t debounceTicks, uint8_t pointCount) {
    return VCAConfigLineSettings{{.debounceTicks = debounceTicks, .pointCount = pointCount, .position = {}}, 0};
  };
  // One step on the wire is 90000 / 256 = 351.5625 ticks, and the writer rounds. 23039824 ticks
  // are 65535.4995 steps, which become 65535; one tick more gives 65535.502, which becomes 65536
  // and no longer fits 16 bits.
  EXPECT_TRUE(isWritten(writeVCAConfigLineSettings, line(23039824, 16)));
  EXPECT_FALSE(isWritten(writeVCAConfigLineSettings, line(23039825, 16)));
  // 2^28 * 256 is 2^36, which is 0 in 32 bits. A narrow multiplication would let this record
  // through as zero.
  EXPECT_FALSE(isWritten(writeVCAConfigLineSettings, line(1 << 28, 16)));
  EXPECT_FALSE(isWritten(writeVCAConfigLineSettings, line(0, 17)));
  // 72 * 64 = 4608, above the 4096 that reading allows too.
  EXPECT_FALSE(
      isWritten(writeVCAConfigZORDetector, {.samples = {}, .trained = true, .patchWidth = 72, .patchHeight = 64}));
  EXPECT_FALSE(isWritten(writeVCAConfigTamperHeader, {.valueCount = 5}));
  EXPECT_FALSE(isWritten(writeVCAConfigTamperDetection, {{}, {{.cols = 255, .rows = 255}}}));
  EXPECT_FALSE(isWritten(writeVCAConfigBlockTrackingSettings, {.value1 = 0x8000}));
  EXPECT_FALSE(isWritten(writeVCAConfigSettingsObjectBasedVCA,
                         {.width = 704, .height = 576, .camera = {.xScale = 1, .yScale = 1}, .mask = {}}));

  VCAConfigRegion region;
  region.entryCount = 5;
  // The writer has the same edge as the region rows of the table above: with 0x0F throughout it
  // refuses, and with a zero in the last entry it accepts.
  region.entries.fill(0x0F);
  EXPECT_FALSE(isWritten(writeVCAConfigRegion, region));
  region.entries.back() = 0;
  EXPECT_TRUE(isWritten(writeVCAConfigRegion, region));
}

TEST(Sections, AttributeMapsThatCouldNotBeReadBackAreRefused) {
  const auto text = [](size_t nameLength) {
    return std::make_shared<C_VCAConfigStringAttribute>(std::string(nameLength, 'n'));
  };
  const auto mapIsWritten = [](const AttributesById& attributes) {
    return isWritten(writeVCAConfigObjectAttributes, C_VCAAttributeMap(attributes));
  };
  EXPECT_TRUE(mapIsWritten({{1, text(255)}}));
  // The length of a name is one byte on the wire, so 256 would be written as 0.
  EXPECT_FALSE(mapIsWritten({{1, text(256)}}));
  EXPECT_FALSE(mapIsWritten({{1, std::make_shared<C_VCDOtherAttribute>(7)}}));

  AttributesById moreThanAByteCounts;
  // The names are empty, which leaves the number of attributes as the reason for the refusal: 256
  // does not fit the one-byte count.
  for (uint32_t id = 0; id < 256; ++id) moreThanAByteCounts[id] = text(0);
  EXPECT_FALSE(mapIsWritten(moreThanAByteCounts));
}

TEST(Sections, AnUnnamedGroupKeepsItsCategoriesAndAnUnknownAttributeTypeTakesOneByte) {
  C_VCAAttributeMap map;
  // 07 is the unknown type. If it took more or less than its one byte, the category behind it, id
  // 5 with the one-letter name 78, would be read from the wrong place.
  ASSERT_TRUE(Section(98, hex("00 0001 01 01  07  01 05 0178"))->decodeObjectAttributes(map));
  // The duration is cut, not rounded: 351.5625 becomes 351, while the debounce time of a route
  // below becomes 352.
  EXPECT_EQ(map.m_duration, 351);
  EXPECT_TRUE(map.m_attributes.empty());
  EXPECT_EQ(map.m_groups.at(0)->m_categories.at(5)->getName(), "x");
}

TEST(Sections, ReadingFillsTheWorkingPointsAndForgetsAnOldPosition) {
  VCAConfigTrackSettings route;
  // The old values are set first, because the section carries no position and the decoder has to
  // clear what an earlier read left behind.
  route.options = 4;
  route.position = {1, 2, 3};
  ASSERT_TRUE(Section(21, hex("0001 0001 00 00 00 02 00000001 00000002 0003 00000004 00000005 0006"))
                  ->decodeTrackSettings(route));
  EXPECT_THAT((std::vector<int>{route.workPointCount, route.workX[1], route.workY[1], route.workDistance[1]}),
              ElementsAre(2, 4, 5, 6));
  EXPECT_EQ(route.debounceTicks, 352);
  EXPECT_EQ(route.options, 0);
  EXPECT_EQ(route.position, PTZPosition{});
}

TEST(Sections, LoiteringSecondsBecomeTicksWhileTheyFit) {
  VCAConfigLoiteringSettings settings;
  ASSERT_TRUE(Section(10, hex("0005 ba69 0001"))->decodeLoiteringSettings(settings));
  // 0xba69 is 47721, and 47721 * 90000 = 4294890000 still fits 32 bits. One second more gives
  // 4294980000, beyond 4294967295, and is refused rather than wrapped.
  EXPECT_EQ(settings.timeTicks, 47721U * 90000);
  EXPECT_FALSE(isAccepted(10, hex("0005 ba6a 0001")));
}

TEST(Sections, OnlyTheFarEdgesOfADetectorRegionAreClamped) {
  ZORDetectorSettings d;
  // 0x9c40 is 40000. Left and top keep it, right and bottom come down to 32768, so a region can
  // end up with its left edge beyond its right one.
  ASSERT_TRUE(Section(0x8101, hex("00000001 00 9c40 9c40 9c40 9c40 0000 0000"))->decodeZORDetector(d));
  EXPECT_THAT((std::vector<int>{d.regionLeft, d.regionTop, d.regionRight, d.regionBottom}),
              ElementsAre(40000, 40000, 32768, 32768));
}

TEST(Sections, WhatExceedsANameAListOrAnOutlineIsDropped) {
  ZORDetectorNameRecord name;
  // 0x46 announces 70 characters, of which 63 are kept. The decoder must still step over all 70,
  // or the count 01 and the id 9 behind them would be misread.
  ASSERT_TRUE(Section(0x0101, join(hex("46"), Bytes(70, 'n'), hex("01 00000009")))->decodeZORDetectorName(name));
  EXPECT_EQ(name.name.data(), std::string(63, 'n'));
  EXPECT_EQ(name.ids[0], 9);

  VCAConfigAutoTrackerInfo info;
  ASSERT_TRUE(Section(54, join(hex("0001 00000002 46"), Bytes(70, 'n')))->decodeAutoTrackerInfo(info));
  EXPECT_EQ(info.name.data(), std::string(63, 'n'));
  EXPECT_EQ(info.value2, 2);

  VCAConfigTrafficDetectorIds ids;
  // 0x14 announces 20 ids of four bytes; the record keeps 16.
  ASSERT_TRUE(Section(273, join(hex("14"), Bytes(80, 1)))->decodeTrafficDetectorIds(ids));
  EXPECT_EQ(ids.count, 16);

  VCAConfigPolygonList polygons;
  // A polygon left from before must be replaced: the count of 2 below would otherwise be 3.
  appendPolygon(polygons);
  // 0x11 stands for 17 + 3 = 20 points, 80 bytes. 16 are kept, so pointsMinus3 is 13, and the
  // surplus has to be skipped for the second polygon's active bit 0x80 to be found.
  ASSERT_TRUE(Section(68, join(hex("02 1100"), Bytes(80, 1), hex("8000"), Bytes(12)))
                  ->decodeSensitivityMaskPolygonBased(polygons));
  ASSERT_EQ(polygons.count(), 2);
  EXPECT_EQ(polygons.items()[0].pointsMinus3, 13);
  EXPECT_TRUE(polygons.items()[1].active);

  VCAConfigManOverboardDetection overboard;
  // 0x25 + 3 = 40 points take 160 bytes. 35 are kept, and value2 is read from behind the full 40.
  ASSERT_TRUE(Section(89, join(hex("00 25"), Bytes(160, 1), hex("00 0007")))->decodeManOverboardDetection(overboard));
  EXPECT_EQ(overboard.usedPoints().size(), 35);
  EXPECT_EQ(overboard.value2, 7);
}

TEST(Sections, ARefusedCountNeverReachesTheRecord) {
  VCAConfigSensitivityMask mask;
  EXPECT_FALSE(Section(67, hex("ff ff 00 00 00 00"))->decodeSensitivityMaskBlockBased(mask));
  EXPECT_EQ(mask.cellCount(), 0);

  VCAConfigRegionList regions;
  // The announced 0x7f + 3 = 130 points are missing, so the call fails, but pointsMinus3 already
  // holds the limit 13. Code that walks the points of a refused record stays inside the array.
  EXPECT_FALSE(Section(81, hex("01 7f 00"))->decodeManOverboardAccentuatedStartRegions(regions));
  EXPECT_EQ(regions.items()[0].pointsMinus3, 13);

  VCAConfigAdditionalCalibration calibration;
  // The first item's 4 is within the 1 to 5 that the table above accepts, the second's 6 is not.
  // The good item must not remain in the list either.
  EXPECT_FALSE(
      Section(32, join(hex("00 02 04"), Bytes(12), hex("06")))->decodeAdditionalCalibrationInformation(calibration));
  EXPECT_TRUE(calibration.items.empty());
}

TEST(Sections, TheLengthOfACameraBlockSaysWhichPairsFollow) {
  const struct {
    uint8_t length;
    uint8_t blockFlags;
    int pairs;
  } cases[] = {{30, 0, 0}, {31, 0, 1}, {38, 0, 1}, {39, 0, 2}, {46, 0x80, 0}, {47, 0x80, 1}, {55, 0x80, 2}};
  for (const auto& c : cases) {
    // The block has its full 55 bytes in every case, so the length byte alone decides. Two length
    // bytes, 20 bytes and the flags make 23; a pair takes 8 more, which gives 31 and 39. Flag 0x80
    // puts 16 bytes in front of the pairs, which moves the edges to 47 and 55. The filler of ones
    // makes a pair that was read nonzero.
    const Bytes block = join(Bytes{0, c.length}, Bytes(20), Bytes{c.blockFlags}, Bytes(32, 1));
    C_VCDBitReader reader(block);
    VCAConfigCameraParameters camera;
    ASSERT_TRUE(decodeVCAConfigCameraParameters2(reader, camera));
    EXPECT_EQ((camera.firstPair[1] != 0) + (camera.secondPair[1] != 0), c.pairs) << int{c.length};
  }
}

TEST(Sections, ADomePositionBecomesHundredths) {
  PTZPosition position;
  // A full turn is 2^32, so 0x40000000 is 90 degrees, or 9000. Zoom has 16 fraction bits:
  // 0x00020000 is 2, or 200.
  ASSERT_TRUE(Section(87, hex("40000000 20000000 00020000"))->decodeDomePTZPosition(position));
  EXPECT_EQ(position, (PTZPosition{9000, 4500, 200}));
  EXPECT_EQ(position.noMirrorBit, 1);
  // With the byte 80 at the end the same pan is mirrored, 36000 - 9000 = 27000. The zoom would
  // exceed 16 bits and stops at 65535.
  ASSERT_TRUE(Section(87, hex("40000000 00000000 ffffffff 80"))->decodeDomePTZPosition(position));
  EXPECT_EQ(position, (PTZPosition{27000, 0, 65535}));
  // Checked apart from the position, since the comparison above does not cover this bit.
  EXPECT_EQ(position.noMirrorBit, 0);
}

TEST(Sections, ObjectClassesAddTheirBaseClassesToTheTargetSets) {
  std::array<ObjectClassSet, 2> sets{};
  // A coupe and a person, the coupe for set 1.
  ASSERT_TRUE(Section(95, hex("41 02 0301 0100 01 01 80"))->decodeObjectClasses(sets));
  EXPECT_EQ(sets[0], ObjectClassSet{});
  // One selected class fills three places, itself and its base classes, and bits has three bits
  // set to match.
  EXPECT_EQ(sets[1], (ObjectClassSet{.count = 3, .bits = 0x01180000}));
  EXPECT_FALSE(sets[1].add(ObjectClassId::Car, true));
  EXPECT_FALSE(sets[1].add(0x7777, true));
  // Set 2 does not exist in an array of two, so the section is refused.
  EXPECT_FALSE(Section(95, hex("41 02 0301 0100 01 02 80"))->decodeObjectClasses(sets));

  // The bits of the ids beyond the 32nd add nothing.
  ASSERT_TRUE(Section(95, join(hex("01 28"), Bytes(40, 1), hex("01 00 00000000ff")))->decodeObjectClasses(sets));
  EXPECT_EQ(sets[0].count, 0);
}

TEST(Sections, FiltersAndWordLists) {
  VCAConfigObjectFilter filter{};
  EXPECT_FALSE(Section(4, hex("0001 0002 0003"))->decodeObjectSize(filter));
  ASSERT_TRUE(Section(4, hex("0001 0002 0003"))->decodeObjectAspectRatio(filter));
  EXPECT_THAT(filter, ElementsAre(1, 2, 3));

  VCAConfigWordList list;
  // The first word is not part of the list, and the odd byte ff at the end is ignored.
  ASSERT_TRUE(Section(0x1000, hex("0001 0002 0003 ff"))->decodeWordList1000(list));
  EXPECT_THAT(std::vector(list.words.begin(), list.words.begin() + list.count), ElementsAre(2, 3));
  // After the skipped first word this is one word more than the array holds. Such a list is
  // refused, not shortened as the names above are.
  EXPECT_FALSE(Section(0x1001, Bytes(4 + sizeof list.words))->decodeWordList1001(list));

  uint8_t mode = 0;
  EXPECT_FALSE(Section(5, hex("81"))->decodeModeByte(mode));
  // The value is stored even though the call returned false.
  EXPECT_EQ(mode, 1);

  const VCAConfigColorSettings colors{.values = {1, 2, 3}, .histogram = {.colorBins = {9}, .greyBins = {0, 200}}};
  Output output;
  ASSERT_TRUE(output.encoder.encodeColorSettings(colors));
  // The dots stand for the length bytes, which this check leaves open.
  EXPECT_THAT(output.text(), testing::ContainsRegex("^00 13 .. .. 00 01 00 02 00 03 00 01"));
  VCAConfigColorSettings read;
  // Section adds an element header of its own, so the one that the encoder wrote has to come off
  // first.
  ASSERT_TRUE(Section(19, output.encoder.buffer().subspan(kShortElementHeader))->decodeColorSettings(read));
  EXPECT_EQ(read.histogram, colors.histogram);
}

}  // namespace
