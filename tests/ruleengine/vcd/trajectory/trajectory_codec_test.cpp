/*
 * Checks the bit format of trajectories in both directions. Payloads written out by hand fix the
 * exact bits of the older tag, the newer tag and the face tag, and random paths then pass through
 * writer and reader with changing content and widths. The helpers turn a refused write into an
 * empty byte string, which the tests of refusals compare with. Other tests cut the input, fill it
 * with noise or give it too many points, to settle what a reader keeps when it fails and where the
 * limits lie.
 */
#include "ruleengine/vcd/trajectory/trajectory_codec.h"

#include <gmock/gmock.h>

#include <random>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "tests/ruleengine/vcd/trajectory/paths.h"
#include "tests/support/bytes.h"

namespace {

using namespace test;
using namespace TrajectoryContent;
using Point = VCDTrajectory::Point;

// Object 7 at base time 1000, and the padding.
Bytes payload(std::string digits) {
  std::erase(digits, ' ');
  // Fills the last byte with 1 bits: 13 digits get three more. The outer remainder keeps a
  // multiple of 8 from gaining a whole byte.
  digits.append((8 - digits.size() % 8) % 8, '1');
  return join(hex("00000007 000003e8"), bits(digits));
}

template <class Write>
Bytes written(Write write) {
  Bytes buffer(70000);
  C_VCDBitWriter writer(buffer);
  // The write runs before its size is asked for, and a failed one leaves an empty result.
  buffer.resize(write(writer) ? writer.bytesUsed() : 0);
  return buffer;
}

Bytes encoded(const VCDTrajectory& path, bool isTag2) {
  return written([&](C_VCDBitWriter& writer) { return encodeVCDTrajectory(writer, path, isTag2); });
}

bool decode(std::span<const uint8_t> coded, VCDTrajectory& path, bool isTag2, bool signedFirst = true) {
  C_VCDBitReader reader(coded);
  return decodeVCDTrajectory(reader, path, isTag2, signedFirst);
}

bool decode(std::span<const uint8_t> coded, VCDFaceTrajectory& path) {
  C_VCDBitReader reader(coded);
  return decodeVCDFaceTrajectory(reader, path);
}

// After the first point, centers travel as differences in two's complement: 010 and 111 are +2 and
// -1 and lead from (10, 20) to (12, 19). The next step of 6 does not fit into three signed bits,
// so a second pass puts 000 above the 110 of the first.
const Bytes kOlderTag = payload(
    "00111001  01011 101110111000  0000 1  0001"              // content, time unit, scale, tolerance
    "000 001  0101 010  0011 000  0000 001  111"              // widths
    "001010 010100  1000 1100  0 0  00000101"                 // center, box size, offset, flags
    "1 0 010 111 00 00 0  0"                                  // one pass
    "1 0 110 000 00 10 1  1 1 000 000 00 00 0  1 00000110");  // two passes, new flags

ObjectPath::Points olderTagPoints() {
  // The third center lies one to the right of the middle of its box, so its center offset is not
  // 0.
  ObjectPath::Points points = {objectAt(0, 10, 20), objectAt(1, 12, 19), objectAt(4, {18, 19}, {13, 13, 21, 25})};
  points[0].m_flags = points[1].m_flags = 5;
  points[2].m_flags = 6;
  points[2].m_splits = 2;
  return points;
}

TEST(TrajectoryCodec, TheOlderTag) {
  ObjectPath path;
  ASSERT_TRUE(decode(kOlderTag, path, false));
  EXPECT_EQ(path.points(), olderTagPoints());
  EXPECT_EQ(path, (VCDTrajectoryHeader{.m_objectId = 7, .m_timeUnit = 3000, .m_baseTime = 1000}));
  // Writing what was read must give the same bits, so the encoder has to arrive at the widths in
  // the payload by itself.
  EXPECT_EQ(toHex(encoded(path, false)), toHex(kOlderTag));
}

TEST(TrajectoryCodec, TheNewerTagWithAGapInItsMotion) {
  // The first box is 5 by 7, and its size travels as 100011, which is 35. The second point has no
  // motion, so the {3, -1} of the third is coded against the {2, -1} of the first, as a step of
  // (1, 0).
  const Bytes coded = payload(
      "00111101  00000 1  0000 1  0001  011"                    // ..., motion precision
      "000 000  0101 000  0010 000  0001 000  111  00101"       // widths
      "111101 000101  111101 001000  101 111  11 11  00000000"  // center, base, box size, offset, flags
      "1 0010 010 111 000  100011"                              // motion, size
      "0  0 10 10 00 000000 1  1 00 00 00 000000 0  0"          // without motion
      "1  1 00 00 00 10 000000 1  0 00 00 00 00 000000 0  0");  // relative to the first point's motion
  ObjectPath path;
  C_VCDBitReader reader(coded);
  ASSERT_TRUE(decodeVCDTrajectory2(reader, path));
  EXPECT_THAT(path.points(), testing::ElementsAre(moving(objectAt(0, {-3, 5}, {-5, 2, 0, 9}), {2, -1}),
                                                  objectAt(2, {-2, 5}, {-4, 2, 1, 9}),
                                                  moving(objectAt(3, {-2, 5}, {-4, 2, 1, 9}), {3, -1})));
  EXPECT_EQ(path.m_motionPrecision, 3);
  EXPECT_EQ(toHex(encoded(path, true)), toHex(coded));
}

TEST(TrajectoryCodec, TheFaceTag) {
  // Unlike the coordinates, the code is sent whole in 31 bits and not as a difference: 0x40000005
  // is followed by a plain 1.
  const Bytes coded = payload(
      "01111001  00000 1  0000 1  0001"
      "000 000  0101 000  0011 000  0000 000  111  0001 0001"
      "001010 010100  1001 1100  0 0  00000000  1000000000000000000000000000101  11 01"
      "1 00 00 10 0  0  1 0000000000000000000000000000001");
  FacePath path;
  ASSERT_TRUE(decode(coded, path));
  EXPECT_THAT(path.points(), testing::ElementsAre(faceLike(objectAt(0, {10, 20}, {6, 14, 15, 26}), 3, 1, 0x40000005),
                                                  faceLike(objectAt(1, {10, 20}, {6, 14, 15, 26}), 4, 1, 1)));
  EXPECT_TRUE(path.m_flag6 && !path.m_flag7);
  EXPECT_EQ(toHex(written([&](C_VCDBitWriter& writer) { return encodeVCDFaceTrajectory(writer, path); })),
            toHex(coded));
}

TEST(TrajectoryCodec, TheSignOfTheFirstCenterIsTheCallersChoice) {
  // The four bits 1101 of x are -3 as a signed number and 13 as an unsigned one.
  const Bytes coded = payload("00000001  00000 1  0000 1  0001  000 000  0011 000  1101 0011");
  ObjectPath path;
  for (const auto& [signedFirst, x] : {std::pair(true, -3), {false, 13}}) {
    ASSERT_TRUE(decode(coded, path, false, signedFirst));
    EXPECT_EQ(path.m_points.front().m_center.x, x);
  }
}

// Odd box sizes, negative and large coordinates, centers outside their boxes, jumps of every size.
ObjectPath::Points erraticPoints(std::mt19937& random) {
  // A power of two from 1 to 4096. Coordinates then run from -range to range - 1, and a range of 1
  // gives boxes without width or height.
  const int range = 1 << random() % 13;
  const auto any = [&] { return static_cast<int16_t>(static_cast<int>(random() % (2 * range)) - range); };
  ObjectPath::Points points(1 + random() % 6);
  uint32_t time = 0;
  for (Point& point : points) {
    VCDTrajectoryBox box{any(), any()};
    box.right = box.left + random() % range;
    box.bottom = box.top + random() % range;
    point = objectAt(time, {any(), any()}, box);
    // At the largest range the product runs from -32768 to 32760, which just fits into int16_t.
    if (random() % 2) point = moving(point, {static_cast<int16_t>(8 * any()), any()});
    // The first point keeps 0, as there is nothing before it to split.
    if (&point != &points.front()) point.m_splits = random() % range;
    point.m_flags = random() % 2 * 0x81;
    // The shift by 0 to 31 mixes tiny steps with huge ones. The sum may wrap around, and the
    // decoded times must still be equal.
    time += static_cast<uint32_t>(random()) >> random() % 32;
  }
  return points;
}

TEST(TrajectoryCodec, ErraticPathsComeBackInEveryFormatAndWithAnyWidths) {
  std::mt19937 random(1);
  const auto width = [&] { return static_cast<uint32_t>(random() % 10); };
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    // Runs through the values 1, 2 and 3 of the two lowest content bits.
    const uint8_t positions = 1 + round % 3;
    const uint8_t content = positions | BoxSizes | CenterOffsets | PointFlags;
    // The widths are drawn without regard to the path, so large values can need many passes. Most
    // may be 0, while the sixth is at least 1 and the last is even.
    const VCDTrajectoryChunkWidths chunks{width(), width(), width(), width(), width(), 1 + width(), 2 * width()};
    ObjectPath path(erraticPoints(random));
    path.m_contentFlags = content | Motion;

    for (const bool isTag2 : {false, true}) {
      ObjectPath::Points expected = path.points();
      // The newer tag brings back no base when centers are left out, so the expected one is
      // cleared.
      if (isTag2 && !(content & Centers)) {
        for (Point& point : expected) point.m_base = {};
      }
      const auto write = [&](C_VCDBitWriter& writer) { return writeVCDTrajectory(writer, path, chunks, isTag2); };
      // The widths that the encoder picks and the random ones must decode to the same points.
      for (const Bytes& coded : {encoded(path, isTag2), written(write)}) {
        ObjectPath decoded;
        ASSERT_TRUE(decode(coded, decoded, isTag2));
        ASSERT_EQ(decoded.points(), expected) << isTag2;
      }
    }

    FacePath face;
    // The flags 0x81 shifted by 23 set the bits 30 and 23, so the code still fits into its 31
    // bits.
    for (const Point& point : path)
      face.push_back(faceLike(point, point.m_motion.x, point.m_size, point.m_flags << 23));
    const auto write = [&](C_VCDBitWriter& writer) { return writeVCDFaceTrajectory(writer, face, content, chunks); };
    FacePath decoded;
    ASSERT_TRUE(decode(written(write), decoded));
    ASSERT_EQ(decoded.points(), face.points());
  }
}

TEST(TrajectoryCodec, TheEndsOfTheCoordinateRangeComeBack) {
  // The boxes reach 6 further, to 32766, still inside int16_t, while the step of 65520 from one
  // center to the other is far outside it.
  const ObjectPath path({objectAt(0, -32760, 32760), objectAt(1, 32760, -32760)});
  for (const bool isTag2 : {false, true}) {
    ObjectPath decoded;
    ASSERT_TRUE(decode(encoded(path, isTag2), decoded, isTag2));
    EXPECT_EQ(decoded.points(), path.points());
  }
}

TEST(TrajectoryCodec, NoPointAtRestHidesInThePadding) {
  ObjectPath path;
  path.m_contentFlags = Centers;
  // The end of the data moves with the count. Whatever padding follows, the reader must not take
  // it for one more point without movement.
  for (uint32_t count = 1; count < 10; ++count) {
    path.push_back(objectAt(count - 1));
    ObjectPath decoded;
    ASSERT_TRUE(decode(encoded(path, false), decoded, false));
    EXPECT_EQ(decoded.m_points.size(), count);
  }
}

TEST(TrajectoryCodec, AFirstPointAfterTheBaseTimeKeepsItsTime) {
  ObjectPath path({objectAt(5), objectAt(7)});
  path.m_timeUnit = 100;
  path.m_baseTime = 1;
  // Times count units of 100 from the base time 1, so 5 becomes 1 + 5 * 100 = 501.
  ASSERT_TRUE(decode(encoded(path, false), path, false));
  path.makeTimesAbsolute();
  EXPECT_THAT(path.all(&Point::m_time), testing::ElementsAre(501, 701));
}

TEST(TrajectoryCodec, ACutPayloadKeepsOnlyWholePoints) {
  // The points end behind the bits 158, 172 and 207.
  for (const auto& [size, count] : {std::pair(0, 0), {12, 0}, {19, 0}, {21, 1}, {23, 2}, {25, 2}}) {
    // The point at time 99 must be gone even when decoding fails early.
    ObjectPath path({objectAt(99)});
    EXPECT_FALSE(decode(std::span(kOlderTag).first(size), path, false)) << size;
    ObjectPath::Points expected = olderTagPoints();
    expected.resize(count);
    EXPECT_EQ(path.points(), expected);
  }
  ObjectPath starved;
  // The third point finds no node, and the two before it stay.
  starved.nodesLeft = 2;
  EXPECT_FALSE(decode(kOlderTag, starved, false));
  EXPECT_EQ(starved.m_points.size(), 2u);
}

TEST(TrajectoryCodec, NoiseIsSurvived) {
  std::mt19937 random(2);
  ObjectPath path;
  FacePath face;
  for (int round = 0; round < 1000; ++round) {
    // Several layers give mostly 1 bits, for endless passes.
    Bytes noise(200);
    for (int layers = round % 2 ? 1 : 4; layers > 0; --layers) {
      for (uint8_t& byte : noise) byte |= random();
    }
    // The results are ignored, since noise may or may not decode.
    decode(noise, path, round % 3 == 0);
    decode(noise, face);
    // A point takes at least two bits, so a byte holds no more than four.
    ASSERT_LE(std::max(path.m_points.size(), face.m_points.size()), 4 * noise.size());
  }
}

TEST(TrajectoryCodec, ACenterTooFarFromItsBoxIsRefused) {
  // The middle of the box is at 1, so 16384 means an offset of 16383, which still travels. One
  // more is refused.
  const auto pathWithCenterAt = [](int16_t x) { return ObjectPath({objectAt(0), objectAt(1, {x, 0}, {0, 0, 2, 2})}); };
  ObjectPath decoded;
  ASSERT_TRUE(decode(encoded(pathWithCenterAt(16384), true), decoded, true));
  EXPECT_EQ(decoded.points(), pathWithCenterAt(16384).points());
  EXPECT_EQ(encoded(pathWithCenterAt(16385), true), Bytes());
}

TEST(TrajectoryCodec, NoMoreThanTheMostPointsTravel) {
  // Without content a point takes two bits.
  const Bytes start = payload("00000000  00000 1  0000 1  0001  000 000  00 0");
  ObjectPath path;
  // The 17000 bytes would hold 68000 points. The reader stops at the limit, reports failure and
  // keeps the points it has.
  EXPECT_FALSE(decode(join(start, Bytes(17000)), path, false));
  ASSERT_EQ(path.m_points.size(), VCDTrajectory::kMaxPoints);
  EXPECT_NE(encoded(path, false), Bytes());
  path.push_back({});
  EXPECT_EQ(encoded(path, false), Bytes());
}

TEST(TrajectoryCodec, TheWriterRefusesWhatDoesNotFit) {
  EXPECT_EQ(encoded(ObjectPath(), false), Bytes());
  ObjectPath path(olderTagPoints());
  Bytes buffer(encoded(path, false).size() - 1);
  C_VCDBitWriter writer(buffer);
  EXPECT_FALSE(encodeVCDTrajectory(writer, path, false));
  // The tolerance has four bits, so 15 is the largest that fits.
  path.m_tolerance = 16;
  EXPECT_EQ(encoded(path, false), Bytes());
  path.m_tolerance = 15;
  path.m_contentFlags |= Motion;
  // The precision has three bits, so 8 is one too many. The tolerance is back at 15, which leaves
  // this as the reason for the refusal.
  path.m_motionPrecision = 8;
  EXPECT_EQ(encoded(path, false), Bytes());
}

}  // namespace
