#include "ruleengine/vcd/maps/map_payloads.h"

#include <gmock/gmock.h>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "tests/support/bytes.h"

namespace {

using test::bits;
using test::Bytes;

constexpr VCDMapGrid kGrid{2, 2, 8, 4, 0, 1};
const std::string kGridBits = "0010 0010 1000 0100 0000 0001";

// Both directions, and both refuse when the last byte is missing.
template <class Map>
void expectPayload(const Map& map, Bytes payload, bool (*decode)(C_VCDBitReader&, Map&),
                   bool (*encode)(C_VCDBitWriter&, const Map&)) {
  Bytes buffer(payload.size(), 0xFF);
  C_VCDBitWriter writer(buffer);
  EXPECT_TRUE(encode(writer, map));
  EXPECT_EQ(test::toHex(writer.written()), test::toHex(payload));

  Map decoded;
  C_VCDBitReader reader(payload);
  EXPECT_TRUE(decode(reader, decoded));
  EXPECT_TRUE(decoded == map);
  EXPECT_TRUE(reader.endReached());

  reader.reset(payload.data(), payload.size() - 1);
  EXPECT_FALSE(decode(reader, decoded));
  writer.reset(buffer.data(), buffer.size() - 1);
  EXPECT_FALSE(encode(writer, map));
}

TEST(MapPayloads, MotionMapInBitsAndInBytes) {
  VCDMotionMap map{.grid = kGrid};
  map.cell(0, 0) = map.cell(0, 1) = map.cell(1, 1) = 1;
  expectPayload(map, bits("0 000" + kGridBits + "10 11"), decodeVCDMotionMap, encodeVCDMotionMap);

  map.hasByteCells = true;
  map.grid.originX = 0x12345;
  map.cell(1, 1) = 0xEE;
  expectPayload(map, test::hex("c 00002 00002 00008 00004 12345 00001 0  01 00 01 ee"), decodeVCDMotionMap,
                encodeVCDMotionMap);
}

TEST(MapPayloads, BlockTrackingMap) {
  VCDBlockTrackingMap map{.grid = {1, 2, 8, 4, 0, 1}};
  map.flags[128] = 1;
  map.dx[128] = -256;
  map.dy[128] = 255;
  map.speedUnit[128] = 4097;
  expectPayload(
      map, test::join(bits("00 0001 0010 1000 0100 0000 0001"), Bytes(4), bits("1 100000000 011111111 1000000000001")),
      decodeVCDBlockTrackingMap, encodeVCDBlockTrackingMap);
}

TEST(MapPayloads, PolarMap) {
  VCDBlockTrackingMapPolar map{.grid = kGrid};
  map.cell(1, 0) = {17, 2};
  map.cell(1, 1) = {3, 1};
  map.setAlarm(1, 1);
  EXPECT_EQ(map.alarms[16], 2);
  expectPayload(map, bits("00" + kGridBits + "0010 0101 00000000001010  0  1 0 10 10001  0  1 1 01 00011"),
                decodeVCDBlockTrackingMapPolar, encodeVCDBlockTrackingMapPolar);
}

TEST(MapPayloads, CompressedHeadersEndOnTheNextByte) {
  const Bytes header = bits("00" + kGridBits + "0010 0101 00000000001010");
  VCDMapGrid grid;
  C_VCDBitReader reader(header);
  EXPECT_TRUE(decodeVCDCompressedMotionMapHeader(reader, grid));
  EXPECT_EQ(reader.bitsUsed(), 32u);
  reader.reset(header);
  EXPECT_TRUE(decodeVCDCompressedPolarMapHeader(reader, grid));
  EXPECT_EQ(reader.bitsUsed(), 48u);
  EXPECT_EQ(grid, kGrid);
}

template <class Map>
void expectUntouchedBy(const std::string& header, bool (*decode)(C_VCDBitReader&, Map&)) {
  const Bytes payload = test::join(bits(header), Bytes(1000));
  C_VCDBitReader reader(payload);
  Map map{.grid = kGrid};
  EXPECT_FALSE(decode(reader, map)) << header;
  EXPECT_TRUE(map == Map{.grid = kGrid}) << header;
}

TEST(MapPayloads, ARefusedHeaderLeavesTheRecordAlone) {
  const std::string tooWide = "10000001 00000001" + std::string(32, '0');
  expectUntouchedBy("1 001" + tooWide, decodeVCDMotionMap);
  expectUntouchedBy("01" + tooWide, decodeVCDBlockTrackingMap);
  expectUntouchedBy("01" + tooWide + "0010 0101", decodeVCDBlockTrackingMapPolar);
  expectUntouchedBy("00" + kGridBits + "0011 0101", decodeVCDBlockTrackingMapPolar);
}

TEST(MapPayloads, WritersRefuseHeadersThatDoNotFit) {
  Bytes buffer(1000);
  C_VCDBitWriter writer(buffer);
  EXPECT_FALSE(encodeVCDMotionMap(writer, {.grid = {1, 129}}));
  EXPECT_FALSE(encodeVCDBlockTrackingMap(writer, {.grid = {1, 1, 0x10000}}));
  EXPECT_FALSE(encodeVCDBlockTrackingMapPolar(writer, {.grid = {129, 1}}));
  EXPECT_FALSE(encodeVCDBlockTrackingMapPolar(writer, {.grid = kGrid, .scale = 1 << 14}));
}

}  // namespace
