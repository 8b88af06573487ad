#include "ruleengine/vcd/maps/map_coders.h"

#include <gmock/gmock.h>

#include <memory>
#include <random>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "tests/support/bytes.h"

namespace {

using test::bits;
using test::Bytes;
using PolarCoder = C_VCDBlockTrackingMapPolarCoder;

template <class Coder, class Map>
bool read(const Bytes& coded, Map& map) {
  C_VCDBitReader reader(coded);
  return std::make_unique<Coder>(map.grid)->read(reader, map) && reader.endReached();
}

// Also checks the announced size, and that the map reads back over old cells.
template <class Coder, class Map>
Bytes code(const Map& map) {
  Coder coder;
  Bytes coded(coder.prepare(map), 0xFF);
  C_VCDBitWriter writer(coded);
  EXPECT_TRUE(coder.write(writer, map));
  EXPECT_EQ(writer.bitsLeft(), 0u);

  Map decoded{.grid = map.grid};
  decoded.cells.fill(map.cells.front());
  EXPECT_TRUE(read<Coder>(coded, decoded));
  EXPECT_TRUE(decoded == map);
  return coded;
}

TEST(MapCoders, MotionRunsHaveAWidthPerParity) {
  VCDMotionMap map{.grid = {4, 2}};
  EXPECT_EQ(code<C_VCDMotionMapCoder>(map), Bytes{0});
  map.cell(0, 0) = map.cell(2, 1) = map.cell(3, 1) = 1;
  EXPECT_EQ(code<C_VCDMotionMapCoder>(map), bits("001 011 1  0 0  100 0  1 0"));

  VCDMotionMap inGroups{.grid = map.grid};
  EXPECT_TRUE(read<C_VCDMotionMapCoder>(bits("010 010 1  00 0  00 1 01 0  01 0"), inGroups));
  EXPECT_TRUE(inGroups == map);
}

TEST(MapCoders, PolarCellsArePredictedFromTheirNeighbours) {
  VCDBlockTrackingMapPolar map{.grid = {3, 2}};
  EXPECT_EQ(code<PolarCoder>(map), Bytes{0});
  map.cell(0, 0) = {4, 1};
  map.cell(2, 0) = {30, 3};  // has no neighbour, and so becomes the default
  map.cell(1, 1) = {31, 2};  // predicted as (4, 2): the lower of two directions, the mean level
  EXPECT_EQ(code<PolarCoder>(map),
            bits("001 1 000 000 000 000 000 000  11110 11  11111111111010 0 1111111110110  1111 0 0"));

  // The last cell has the neighbours 28, 29 and 1, of which 29 is nearest to all; their mean level of 5/3 is rounded
  // up.
  VCDBlockTrackingMapPolar around{.grid = {2, 2}};
  ASSERT_TRUE(read<PolarCoder>(bits("001 1 11 0  11101 10  0 11111111111000 1111111110110 0  0 0 1110 0"), around));
  EXPECT_EQ(around.cell(0, 0), VCDPolarCell(29, 2));
  EXPECT_EQ(around.cell(1, 0), VCDPolarCell(1, 2));
  EXPECT_EQ(around.cell(0, 1), VCDPolarCell(28, 1));
  EXPECT_EQ(around.cell(1, 1), VCDPolarCell(29, 2));
}

TEST(MapCoders, RandomMapsOfEveryDensityComeBack) {
  std::mt19937 random(1);
  for (const VCDMapGrid grid : {VCDMapGrid{128, 128, 8, 8, 1, 2}, {1, 37}, {45, 3}, {0, 0}}) {
    for (const uint32_t perMille : {1, 100, 500, 1000}) {
      VCDMotionMap motion{.grid = grid};
      VCDBlockTrackingMapPolar polar{.grid = grid};
      grid.forEachCell([&](uint32_t x, uint32_t y) {
        if (random() % 1000 >= perMille) return;
        motion.cell(x, y) = 1;
        polar.cell(x, y) = VCDPolarCell(random() % 32, 1 + random() % 3);
      });
      code<C_VCDMotionMapCoder>(motion);
      code<PolarCoder>(polar);
    }
  }
}

TEST(MapCoders, RefuseImpossibleMaps) {
  VCDMotionMap motion{.grid = {4, 1}};
  for (const char* coded : {"", "011 011 1  100 0",                                   // beyond the grid
                            "111 111 1  0000000 0",                                   // cut
                            "111 111 1  0000011 1 0000000 1 0000000 1 0000000 0"}) {  // more than 16 bits
    EXPECT_FALSE(read<C_VCDMotionMapCoder>(bits(coded), motion)) << coded;
  }
  VCDBlockTrackingMapPolar polar{.grid = {1, 1}};
  EXPECT_TRUE(read<PolarCoder>(bits("001 1 000  00000 11  0 0"), polar));
  EXPECT_FALSE(read<PolarCoder>(bits("001 1 000  00000 11  0 10"), polar)) << "level 4";
  EXPECT_FALSE(read<PolarCoder>(bits("001 1 000  00000 01  0 1111"), polar)) << "level -1";

  const Bytes empty{0};
  C_VCDBitReader reader(empty);
  EXPECT_FALSE(PolarCoder({2, 1}).read(reader, polar)) << "another grid";
  polar.grid = {129, 1};
  EXPECT_FALSE(read<PolarCoder>(empty, polar));
  EXPECT_EQ(PolarCoder().prepare(polar), PolarCoder::kUncodable);
}

}  // namespace
