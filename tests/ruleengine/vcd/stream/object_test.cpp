/*
 * Checks the records inside object tags: a header with id and flags, followed by properties that
 * are each read by their own getter. A decoder first stands at the first property and moves on
 * with nextProperty; a getter answers only if its own kind of property is current. Property
 * headers hold an id byte and a byte with the continuation bit 0x80, the bit 0x40 for more to
 * follow and a 6-bit length, so longer properties are split at 63 bytes. Encoders are compared
 * with known bytes or read back through the same getters.
 */
#include <gmock/gmock.h>

#include <numbers>

#include "tests/support/stream_builder.h"

namespace {

using test::Bytes;
using test::hex;
using test::ObjectBuilder;
using testing::ElementsAre;
using Getters = C_VCDObjectDecoderIfc;

// A decoder that stands at the only property of an object.
struct Property : C_VCDObjectDecoder {
  Property(VCDObjectTag id, const Bytes& payload) : record(ObjectBuilder(1).property(id, payload).bytes()) {
    beginObject(record);
  }
  Bytes record;
};

// Runs one getter on a fresh decoder and turns its bool into an optional, so a test can compare
// value and success at once. The Property temporary lives until the getter has returned.
template <class Record>
std::optional<Record> read(VCDObjectTag id, const Bytes& payload, bool (Getters::*getter)(Record&) const) {
  Record record{};
  return (Property(id, payload).*getter)(record) ? std::optional(record) : std::nullopt;
}

TEST(ObjectDecoder, PolygonSpansPropertyChunksTagChunksAndPackets) {
  Bytes buffer(64);
  C_VCDLayerDecoder_RTP layers{C_VCDBitWriter(buffer)};
  // The polygon property comes in chunks of 6, 4 and 5 bytes, with the headers 1246, 12c4 and
  // 1285. The first of them is itself cut by the tag chunks into 4000, 0993 and 3050, the last
  // part being in the next packet. Tags must therefore be joined before properties.
  layers.decode(hex("80 62 0001 00000e10 ffffffff  4004000d 0000002a 60 000001f4 1246 4000  c0040002 0993"));
  ASSERT_FALSE(layers.hasTag());
  layers.decode(hex("80 e2 0002 00000e10 ffffffff  80040013 3050 12c4 a0031000 1285 34502ca05b 0602 6403"));
  ASSERT_TRUE(layers.hasTag());

  C_VCDObjectDecoder object;
  ASSERT_TRUE(object.beginObject(layers.getPayload()));
  EXPECT_EQ(object.getObjectId(), 42U);
  EXPECT_EQ(object.getObjectFlags(), VCDObjectFlag::Alarm | VCDObjectFlag::Idle);
  // The four bytes of the extra value are there because the Idle flag is set: 0x1f4 is 500.
  EXPECT_EQ(object.getExtraValue(), 500U);
  C_VCDShape shape;
  C_VCAProbabilisticClass objectClass(ObjectClassId::Pickup, 1);
  // The class is the second property, so asking for it at the polygon fails without recording an
  // error.
  EXPECT_FALSE(object.decodeClass(objectClass));
  ASSERT_TRUE(object.decodeCurrentShape(shape));
  EXPECT_THAT(shape.points(), ElementsAre(VCDPoint{10, 0}, VCDPoint{0, 10}, VCDPoint{0, 0}));

  ASSERT_TRUE(object.nextProperty());
  ASSERT_TRUE(object.decodeClass(objectClass));
  EXPECT_EQ(objectClass.classId(), ObjectClassId::Car);
  EXPECT_EQ(objectClass.certainty(), 100);
  EXPECT_EQ(object.getErrors(), 0U);

  // Stepping past the last property leaves nothing to read and is itself recorded as incomplete
  // input.
  EXPECT_FALSE(object.nextProperty());
  EXPECT_EQ(object.getErrors(), INCOMPLETE_INPUT);
  EXPECT_FALSE(object.decodeClass(objectClass));
}

TEST(ObjectDecoder, BrokenRecordEndsTheWalk) {
  // In order: an id without flags, an extra value one byte short, a length of 3 with 2 bytes left,
  // a chunk whose promised successor is missing, a continuation without an opening, an opening
  // where a continuation was due, and a continuation with another id. Only defects in the
  // properties raise an error, while a cut header just fails.
  const std::pair<std::string_view, uint32_t> kCases[] = {
      {"00000001", 0},
      {"00000001 20 000000", 0},
      {"00000001 00 0603 6403", INCOMPLETE_INPUT},
      {"00000001 00 0641 64", INCOMPLETE_INPUT},
      {"00000001 00 0682 6403", CONTINUATION_ERROR},
      {"00000001 00 0641 64 0601 03", CONTINUATION_ERROR},
      {"00000001 00 0641 64 0781 03", CONTINUATION_ERROR},
  };
  C_VCDObjectDecoder object;
  for (const auto& [digits, errors] : kCases) {
    Bytes record = hex(digits);
    EXPECT_FALSE(object.beginObject(record) || object.hasProperty()) << digits;
    EXPECT_EQ(object.getErrors(), errors) << digits;
  }
}

TEST(ObjectDecoder, FaceHeaderNeedsNoPropertyButAllItsFields) {
  // The flag byte 0x40 announces the trailing four-byte object id. Positions are signed, so fffe
  // is -2.
  Bytes record = hex("00000009 40 0001 fffe 0003 0020 0030 01f4 00c8 00000007");
  C_VCDFaceObjectDecoder face;
  ASSERT_TRUE(face.beginObject(record));
  EXPECT_EQ(face.getObjectId(), 9U);
  EXPECT_EQ(face.getFaceHeader(), (VCDFaceHeader{1, {-2, 3, 32, 48}, 500, 200, 7}));
  EXPECT_EQ(ObjectBuilder::face(9, face.getFaceHeader()).bytes(), record);
  // One byte less cuts that id, and the whole header is refused.
  EXPECT_FALSE(face.beginObject(std::span(record).first(record.size() - 1)));

  // With the flag clear no id is sent. It reads as 0, and the bytes 1e01 80 that follow are a
  // property and must not be mistaken for it.
  record = hex("00000009 00 0001 fffe 0003 0020 0030 01f4 00c8 1e01 80");
  ASSERT_TRUE(face.beginObject(record));
  EXPECT_EQ(face.getFaceHeader().objectId, 0U);
  EXPECT_TRUE(face.hasProperty());
}

TEST(ObjectExtension, CarriesTheSubObjectItsClassAndItsBox) {
  Bytes record = test::writtenBy([](auto& out) {
    EXPECT_TRUE(encodeVCDObjectExtension(out, {7, 0x22, 50, {1, 2, 30, 40}}));
  });
  // The extension byte 0x22 stands between the id and the flags, then comes the class with
  // certainty 50. The comparison stops after the id of the shape property; the shape is checked by
  // decoding it.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 11), hex("00000007 22 00 0602 3202 12"));
  const auto extension = createObjectExtensionDecoder();
  ASSERT_TRUE(extension->beginObject(record));
  EXPECT_EQ(extension->getExtensionByte(), 0x22);
  EXPECT_EQ(extension->getObjectFlags(), 0);
  EXPECT_EQ(extension->getPropertyId(), VCD_ObjectClassTag);
  ASSERT_TRUE(extension->nextProperty());
  C_VCDShape shape;
  ASSERT_TRUE(extension->decodeCurrentShape(shape));
  EXPECT_EQ(shape.box(), (VCDRectangle{1, 2, 30, 40}));
  EXPECT_EQ(shape.area(), 29 * 38 - 1);  // sent less one, as cameras do, and read as it stands
  // The middle of the box is 15.5 in x and is cut to 15. The base point takes the same x with the
  // lower edge, 40.
  EXPECT_EQ(shape.centroid(), (VCDPoint{15, 21}));
  EXPECT_EQ(shape.startPoint(), (VCDPoint{1, 2}));
  EXPECT_EQ(shape.basePoint(), (VCDPoint{15, 40}));
  EXPECT_FALSE(extension->nextProperty());
}

// A box without area has no shape to send; the record is refused rather than sent without it.
TEST(ObjectExtension, RefusesABoxWithoutArea) {
  // The boxes are all zero, without width, without height, and with x1 beyond x2.
  for (const VCDRectangleT<uint8_t> box : {VCDRectangleT<uint8_t>{}, {5, 5, 5, 9}, {5, 5, 9, 5}, {9, 5, 5, 9}}) {
    Bytes buffer(64);
    C_VCDBitWriter writer(buffer);
    EXPECT_FALSE(encodeVCDObjectExtension(writer, {7, 0x22, 50, box})) << int{box.x1} << "," << int{box.x2};
  }
}

TEST(PropertyGetters, ReadKnownBytes) {
  // The interval is sent in units of 600, so 6 becomes 3600. It may be missing and is then 0.
  EXPECT_EQ(read(VCD_ObjectMotionTag, hex("fff0 0020 0006"), &Getters::decodeMotion), (VCDObjectMotion{-16, 32, 3600}));
  EXPECT_EQ(read(VCD_ObjectMotionTag, hex("fff0 0020"), &Getters::decodeMotion), (VCDObjectMotion{-16, 32, 0}));
  EXPECT_EQ(read(VCD_ObjectStatisticsTag, hex("0004 0009"), &Getters::decodeStatistics), (VCDObjectStatistics{4, 9}));
  EXPECT_EQ(read(VCD_ObjectSplitInfoTag, hex("00000005"), &Getters::decodeSplitInfo), 5U);
  // The payload would suit, but the getter for merge info refuses the tag of split info.
  EXPECT_FALSE(read(VCD_ObjectSplitInfoTag, hex("00000005"), &Getters::decodeMergeInfo));
  EXPECT_EQ(read(VCD_ObjectDetectorInfoTag, hex("00010001 02 00000003"), &Getters::decodeDetectorInfo),
            (VCDDetectorInfo{0x10001, 2, 3}));
  // Two bytes fill only the last field and leave the others unset; six bytes fill all three in
  // reverse order. Four bytes match neither form and are refused.
  EXPECT_EQ(read(VCD_ObjectViewedAreaTag, hex("0001"), &Getters::decodeMetricSize), (VCDMetricSize{{}, {}, 1}));
  EXPECT_EQ(read(VCD_ObjectViewedAreaTag, hex("0001 0002 0003"), &Getters::decodeMetricSize), (VCDMetricSize{3, 2, 1}));
  EXPECT_FALSE(read(VCD_ObjectViewedAreaTag, hex("0001 0002"), &Getters::decodeMetricSize));
  EXPECT_EQ(read(VCD_ObjectVideoSourceTag, hex("02 40"), &Getters::decodeVideoSourceInfo),
            (VCDVideoSourceInfo{2, false, true}));
  EXPECT_EQ(read(VCD_ObjectVideoSourceTag, hex("02"), &Getters::decodeVideoSource), 2);
  // After the first byte come two groups with the same layout: two 16-bit values and one of 8
  // bits.
  EXPECT_EQ(read(VCD_Object3DBoundingBoxInfoTag, hex("ac 0001 0002 03 0004 0005 06"), &Getters::decode3DBoundingBox),
            (VCD3DBoundingBox{0xAC, {1, 0, 2, 0, 3}, {4, 0, 5, 0, 6}}));
  // The first byte selects the form. With 0x80 the values are three signed 32-bit numbers; with
  // 0x40 the first two have 64 bits and go to other fields.
  EXPECT_EQ(read(VCD_ObjectCurrentGlobalPositionTag, hex("80 ffff0000 00000002 00000003"), &Getters::decodeProperty20),
            (VCDCurrentGlobalPosition{1, -65536, 2, 3}));
  EXPECT_EQ(read(VCD_ObjectCurrentGlobalPositionTag, hex("40 fffffffffffffffe 0000000100000000 00000003"),
                 &Getters::decodeProperty20),
            (VCDCurrentGlobalPosition{2, 0, 0, 0, -2, 1LL << 32, 3}));
}

TEST(PropertyGetters, PathAddsUpItsDeltasAndKeepsFiftyPoints) {
  VCDObjectPath path;
  // The path starts at (100, -10), and each step is a pair of signed 4-bit values: 1f is (1, -1)
  // and 87 is (-8, 7), which leads from (101, -11) to (93, -4). The count of 2 covers the steps,
  // not the start.
  ASSERT_TRUE(Property(VCD_ObjectPathTag, hex("0000005a 4c 64f6 0002 1f 87")).decodePath(path));
  EXPECT_EQ(path.startTime, 90U);
  EXPECT_THAT(path.usedPoints(), ElementsAre(VCDPoint{100, -10}, VCDPoint{101, -11}, VCDPoint{93, -4}));

  // The count promises three steps, but only two are there.
  EXPECT_FALSE(Property(VCD_ObjectPathTag, hex("0000005a 4c 64f6 0003 1f 87")).decodePath(path));
  // 60 steps of (1, 0) are sent. The start and the first 49 steps fill the path, so it ends at x =
  // 49 and still counts as read.
  ASSERT_TRUE(Property(VCD_ObjectPathTag, test::join(hex("0000005a 4c 0000 003c"), Bytes(60, 0x10))).decodePath(path));
  EXPECT_EQ(path.count, 50);
  EXPECT_EQ(path.points.back(), (VCDPoint{49, 0}));
}

TEST(PropertyGetters, VelocityIsScaledToTheInterval) {
  struct Case {
    std::string_view payload;
    uint32_t interval;
    bool scale;
    bool result;
    VCDPoint motion;
    uint32_t intervalAfter;
  };
  // 3 * 1800 / 3600 is 1.5 and becomes 2, -1.5 becomes -2: halves go away from zero. In the second
  // case 32767 * 179999 needs more than 32 bits before the division by 180000. An interval of
  // 180000 is too long to scale to; the motion then stays as sent and the sent interval, 3600, is
  // handed back, just as when no scaling is wanted.
  const Case kCases[] = {
      {"0003 fffd 0006", 1800, true, true, {2, -2}, 1800},
      {"7fff 8000 012c", 179999, true, true, {32767, -32768}, 179999},
      {"0003 fffd", 1800, true, true, {3, -3}, 1800},
      {"0003 fffd 0006", 180000, true, false, {3, -3}, 3600},
      {"0003 fffd 0006", 1800, false, false, {3, -3}, 3600},
      {"0003 ff", 1800, true, false, {0, 0}, 1800},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.payload);
    // A start value of 9 shows that a cut payload sets the motion to zero, though it leaves the
    // interval alone.
    VCDPoint motion = {9, 9};
    uint32_t interval = c.interval;
    EXPECT_EQ(Property(VCD_ObjectMotionTag, hex(c.payload)).decodeVelocity(motion, interval, c.scale), c.result);
    EXPECT_EQ(motion, c.motion);
    EXPECT_EQ(interval, c.intervalAfter);
  }
}

TEST(GlobalPosition, MatchesKnownBytesAndComesBackWithHalfItsAngle) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const auto encoded = [](const VCDGlobalPosition& position) {
    return test::writtenBy([&](C_VCDBitWriter& writer) { encodeVCDGlobalPosition(writer, position); });
  };
  const Bytes metric = hex("7fffffc0 000000a0 ffff80 32 19 ff 80");
  // Two values do not come back as written. 9 exceeds what its field can hold and returns as 5.1,
  // and -pi, the same direction as pi, returns as half of that.
  EXPECT_EQ(encoded({-1, 2.5f, 0.5f, 9, -kPi, -2, 1, 0x0E}), metric);
  EXPECT_EQ(read(VCD_ObjectGlobalPositionTag, metric, &Getters::decodeGlobalPosition),
            (VCDGlobalPosition{-1, 2.5f, 0.5f, 5.1f, kPi / 2, -2, 1, 0x0E}));

  // The geographic form takes 9 bytes instead of 15. 48.5 and -120.25 are exact in binary, so the
  // position read back can be compared for equality.
  const VCDGlobalPosition geographic = {.x = 48.5f, .y = -120.25f, .flags = VCDGlobalPosition::kGeographic};
  EXPECT_EQ(encoded(geographic), hex("98400000 c3e00000 00"));
  EXPECT_EQ(read(VCD_ObjectGlobalPositionTag, encoded(geographic), &Getters::decodeGlobalPosition), geographic);
}

TEST(Histograms, ComeBackEqualUnlessVersionCodeOrLengthIsWrong) {
  VCDHsvHistogram hsv{};
  for (size_t i = 0; i < hsv.size(); i += 3) hsv[i] = static_cast<uint8_t>(i + 64);
  const Bytes block = test::writtenBy([&](auto& out) { EXPECT_TRUE(encodeVCDHsvHistogram(out, hsv)); });
  EXPECT_EQ(test::toHex(std::span(block).first(2)), "00 01");
  EXPECT_EQ(read(VCD_ObjectHSVHistogramTag, block, &Getters::decodeHsvHistogram), hsv);

  // Each copy breaks one rule: the first byte is the version, the second the code, and the third
  // copy is a byte short.
  std::array damaged = {block, block, block};
  damaged[0][0] = 1;
  damaged[1][1] = 5;
  damaged[2].pop_back();
  for (const Bytes& each : damaged) EXPECT_FALSE(read(VCD_ObjectHSVHistogramTag, each, &Getters::decodeHsvHistogram));

  VCDColorHistogram colors;
  // One bin in each of the two parts is set, so mixing them up or shifting them would show.
  colors.colorBins[127] = 255;
  colors.greyBins[0] = 77;
  const Bytes colorBlock = test::writtenBy([&](auto& out) { EXPECT_TRUE(encodeVCDColorHistogram(out, colors)); });
  EXPECT_EQ(read(VCD_ObjectColorHistogramTag, colorBlock, &Getters::decodeColorHistogram), colors);
}

TEST(ObjectEncoder, WritesKnownBytesAndSplitsAt63) {
  Bytes buffer(256);
  const auto object = createObjectEncoder(C_VCDBitWriter(buffer));
  // The second beginObject starts the record afresh, so nothing of object 1 is in the output. The
  // extra value 2 is missing too, as it is written only with the Idle flag.
  object->beginObject(1, VCDObjectFlag::Idle, 2);
  object->beginObject(7, VCDObjectFlag::Alarm, 2);
  EXPECT_TRUE(object->putMotion(-1, 2) && object->putStatistics(3, 4) && object->putSplitInfo(5) &&
              object->putMergeInfo(6));
  // The property is 19 bytes, 0x13: four for the time 90 and 15 for the polygon.
  EXPECT_TRUE(object->putFirstPolygonShape(test::polygonShape({{0, 0}, {10, 0}, {0, 10}}), 90));
  // 63 bytes fit one chunk, 0a3f. With 64 the first chunk becomes 0a7f, more to follow, and the
  // last byte gets its own header, 0a81.
  EXPECT_TRUE(object->putPropertyData(10, Bytes(63, 0xAA)) &&
              object->putPropertyData(10, test::join(Bytes(63, 0xBB), hex("cc"))));
  // An empty property succeeds and adds nothing.
  EXPECT_TRUE(object->putPropertyData(10, {}));
  // 183 of the 256 bytes are used, which leaves 73. The 70 bytes need two chunk headers and so 74,
  // one too many. Refused properties leave no trace in the bytes compared below.
  EXPECT_FALSE(object->putColorHistogram() || object->putCurrentPolygonShape({}) ||
               object->putPropertyData(10, Bytes(70)));
  EXPECT_EQ(test::join(object->getWriter().written()),
            test::join(hex("00000007 40 0004ffff0002 010400030004 020400000005 030400000006"
                           "1313 0000005a 400009933050a003100034502ca05b 0a3f"),
                       Bytes(63, 0xAA), hex("0a7f"), Bytes(63, 0xBB), hex("0a81 cc")));
}

TEST(ObjectEncoder, TestObjectIsAHeadInARectangle) {
  Bytes record = test::writtenBy([](auto& out) { EXPECT_TRUE(encodeVCDTestObject(out)); });
  EXPECT_EQ(test::toHex(std::span(record).first(9)), "00 00 00 01 00 06 02 32 02");
  C_VCDObjectDecoder object;
  C_VCDShape shape;
  // The class comes first, so one step is needed to reach the shape.
  ASSERT_TRUE(object.beginObject(record) && object.nextProperty() && object.decodeCurrentShape(shape));
  EXPECT_EQ(shape.box(), (VCDRectangle{40, 40, 80, 60}));
}

}  // namespace
