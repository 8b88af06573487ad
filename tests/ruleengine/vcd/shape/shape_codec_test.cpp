/*
 * Checks how VCD shapes look as bytes. Polygons are encoded, compared with known payloads and
 * decoded again, while boxes with cells are decoded from literal bytes. The two helpers wrap a
 * writer and a reader and expect success, so tests of refusals call the codec directly. Payloads
 * are hex strings whose spaces separate fields, not bytes.
 */
#include "ruleengine/vcd/shape/shape_codec.h"

#include <gmock/gmock.h>

#include "tests/support/stream_builder.h"

namespace {

using test::Bytes;
using test::hex;
using test::polygonShape;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Width codes, corner, size, centroid, base point, start point, area, count, delta width, deltas.
constexpr std::string_view kTriangle = "4 0000 99 33 050a 00 31 0003 4 502ca05b";

Bytes encoded(const C_VCDShape& shape) {
  return test::writtenBy([&](C_VCDBitWriter& writer) { EXPECT_TRUE(encodeVCDShapePolygon(writer, shape)); });
}

C_VCDShape decoded(const Bytes& payload, ShapeDetail detail = ShapeDetail::Full) {
  C_VCDBitReader reader(payload);
  C_VCDShape shape;
  EXPECT_TRUE(decodeVCDShapePolygon(reader, shape, detail));
  return shape;
}

// Size and area are sent less one: 9 stands for a side of 10, but the area 0x31 is read as 49, not
// 50. Delta width 4 means 5 bits per value, so 01010 00000 is the step (10, 0) and 10110 01010 the
// step (-10, 10). The start point is not among points(); the closing point is.
TEST(PolygonPayload, MatchesKnownBytes) {
  EXPECT_EQ(encoded(polygonShape({{0, 0}, {10, 0}, {0, 10}})), hex(kTriangle));

  const C_VCDShape shape = decoded(hex(kTriangle));
  EXPECT_EQ(shape.box(), (VCDRectangle{0, 0, 10, 10}));
  EXPECT_EQ(shape.centroid(), (VCDPoint{3, 3}));
  EXPECT_EQ(shape.basePoint(), (VCDPoint{5, 10}));
  EXPECT_EQ(shape.area(), 49);
  EXPECT_THAT(shape.points(), ElementsAre(VCDPoint{10, 0}, VCDPoint{0, 10}, VCDPoint{0, 0}));
}

TEST(PolygonPayload, CountDecidesWhichPointsThereAre) {
  // A count of 0 yields the four box corners and a count of 100 yields no points; neither payload
  // holds deltas.
  EXPECT_THAT(decoded(hex("0 ff 22 11 02 00 08 0000 0")).points(),
              ElementsAre(VCDPoint{-1, -1}, VCDPoint{2, -1}, VCDPoint{2, 2}, VCDPoint{-1, 2}));
  EXPECT_EQ(decoded(hex("0 ff 22 11 02 00 08 0064 0")).pointCount(), 0U);

  // The steps are (3, 0), (0, 0) and (-3, 3). Full decoding drops the second, which repeats a
  // point, while header-only decoding reports the count as sent.
  const Bytes withRepetition = hex("0 00 22 11 13 00 08 0003 3 30 00 d3");
  EXPECT_THAT(decoded(withRepetition).points(), ElementsAre(VCDPoint{3, 0}, VCDPoint{0, 3}));
  EXPECT_EQ(decoded(withRepetition, ShapeDetail::HeaderOnly).pointCount(), 3U);
}

TEST(PolygonPayload, KeepsBoxAndPointsAtTheLimitsOfItsFields) {
  // 7 is the largest signed 4-bit value, and a side of 16, sent as 15, still fits 4 unsigned bits.
  // In the last polygon no step exceeds 32767, so its deltas still fit 16 bits.
  const std::vector<VCDPoint> kPolygons[] = {
      {{-200, 0}, {5, 0}, {5, 5}},
      {{0, 0}, {7, 0}, {7, 7}},
      {{0, 0}, {8, 0}, {16, 16}},
      {{-32767, -32767}, {0, -32767}, {32767, 0}, {0, 32767}, {-32767, 0}},
  };
  for (const std::vector<VCDPoint>& corners : kPolygons) {
    const C_VCDShape shape = polygonShape(corners);
    const C_VCDShape back = decoded(encoded(shape));
    EXPECT_EQ(back.box(), shape.box());
    EXPECT_EQ(back.centroid(), shape.centroid());
    EXPECT_EQ(back.basePoint(), shape.basePoint());
    EXPECT_THAT(back.points(), ElementsAreArray(shape.points()));
  }
}

TEST(PolygonPayload, FullPolygonLosesOnlyItsClosingPoint) {
  std::vector<VCDPoint> corners(100);
  for (int32_t i = 0; i < 100; ++i) corners[i] = {i, i * i};
  // The shape holds 99 corners after its start plus the closing point, 100 in all. A count of 100
  // would be read as no points, so 99 are sent.
  const C_VCDShape shape = polygonShape(corners);
  const C_VCDShape back = decoded(encoded(shape));
  EXPECT_THAT(back.points(), ElementsAreArray(shape.points().first(99)));
}

TEST(PolygonPayload, DeltasBeyond16BitsLeaveTheBoxWhichCanBeWrittenAgain) {
  // The step of 40000 does not fit 16 signed bits. Four points instead of the triangle's three
  // show that the box corners came back.
  const C_VCDShape wide = decoded(encoded(polygonShape({{-20000, 0}, {20000, 0}, {0, 9}})));
  EXPECT_EQ(wide.pointCount(), 4U);
  EXPECT_EQ(wide.box(), (VCDRectangle{-20000, 0, 20000, 9}));

  // Corners made from a count of 0 lie 10 apart, but the width read with them is 1 bit, so
  // encoding them again must not rely on that width.
  const C_VCDShape corners = decoded(hex("4 0000 99 33 050a 11 31 0000 0"));
  ASSERT_EQ(corners.deltaWidth(), 1U);
  const C_VCDShape back = decoded(encoded(corners));
  EXPECT_THAT(back.points(), ElementsAreArray(corners.points()));
}

TEST(PolygonPayload, NothingIsWrittenForAnInvalidShapeOrWithoutRoom) {
  // The triangle's payload is itself 15 bytes long, so the encoder asks for more room than the
  // result takes.
  Bytes buffer(15);
  C_VCDBitWriter writer(buffer);
  EXPECT_FALSE(encodeVCDShapePolygon(writer, C_VCDShape()));
  EXPECT_FALSE(encodeVCDShapePolygon(writer, polygonShape({{0, 0}, {10, 0}, {0, 10}})));
  EXPECT_EQ(writer.bitsUsed(), 0U);
}

TEST(PolygonPayload, CutOneLeavesTheShapeAlone) {
  const Bytes payload = hex(kTriangle);
  // The longest prefix, 14 bytes, lacks only the end of the deltas, so the shape may not be
  // touched before these are known to be complete.
  for (size_t size = 0; size < payload.size(); ++size) {
    C_VCDShape shape = polygonShape({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    C_VCDBitReader reader(payload.data(), size);
    EXPECT_FALSE(decodeVCDShapePolygon(reader, shape)) << size;
    EXPECT_EQ(shape.area(), 64);
    EXPECT_EQ(shape.pointCount(), 4U);
  }
}

TEST(BoxPayload, ReplacesThePointsOfAReusedShapeByCells) {
  // Width codes, corner, size, centroid, start point, area, count, then the cells 7, 0, 5, 2.
  const Bytes payload = hex("4 c814 64 32 10 12 04 e2a");
  C_VCDShape shape = polygonShape({{1, 1}, {9, 1}, {9, 9}});
  C_VCDBitReader reader(payload);
  ASSERT_TRUE(decodeVCDShapeBox(reader, shape));
  EXPECT_EQ(shape.box(), (VCDRectangle{200, 20, 206, 24}));
  EXPECT_EQ(shape.centroid(), (VCDPoint{203, 22}));
  EXPECT_EQ(shape.startPoint(), (VCDPoint{201, 20}));
  EXPECT_EQ(shape.basePoint(), (VCDPoint{203, 24}));
  EXPECT_EQ(shape.area(), 18);
  EXPECT_EQ(shape.pointCount(), 0U);
  ASSERT_EQ(shape.cellCount(), 4U);
  EXPECT_THAT((Bytes{shape.cellValue(0), shape.cellValue(1), shape.cellValue(2), shape.cellValue(3)}),
              ElementsAre(7, 0, 5, 2));

  // The missing byte holds nothing but cells, yet header-only decoding still requires it.
  C_VCDBitReader cut(payload.data(), payload.size() - 1);
  EXPECT_FALSE(decodeVCDShapeBox(cut, shape, ShapeDetail::HeaderOnly));

  // The count 0x0800 asks for 2048 cells, 768 bytes at 3 bits each. 800 bytes follow, so the count
  // is refused, not the length.
  const Bytes tooMany = test::join(hex("1 00 0909 0101 0000 0010 0800 0"), Bytes(800));
  C_VCDBitReader tooManyReader(tooMany);
  EXPECT_FALSE(decodeVCDShapeBox(tooManyReader, shape));
  EXPECT_EQ(shape.cellCount(), 0U);
}

}  // namespace
