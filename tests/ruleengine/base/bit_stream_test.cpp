/*
 * Checks the bit writer and reader against bytes spelled out in hex and against random fields, and
 * a version comparison besides. Bits fill each byte from the top and whole values are big-endian,
 * so a reader must ask for the same widths in the same order as the writer. Both remember failures
 * in flags, yet a refused call leaves the position alone, and a later call that fits still
 * succeeds.
 */
#include <gtest/gtest.h>

#include <random>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/vcd_version.h"
#include "tests/support/bytes.h"

namespace {

using test::Bytes;
using test::hex;

TEST(BitStream, WritesAndReadsKnownBytes) {
  const Bytes wire = hex("ff e0  bf  7fff 80008000  010203  0102030405060708  3fc00000  e0");
  // The filling of 0x55 shows whether padding bits are really written, as leftovers would differ
  // from the expected bytes.
  Bytes buffer(wire.size(), 0x55);
  C_VCDBitWriter writer(buffer);
  // Two and nine one bits make eleven, and the alignment adds five zeros: ff e0.
  writer.putBits(0x3, 2);
  writer.putBits(0x1FF, 9);
  writer.alignByte();
  writer.putBits(0b101, 3);
  // With true the padding is made of ones, so 101 becomes 1011 1111, or bf.
  writer.alignByte(true);
  // A length up to 32767 takes two bytes. From 32768 on it takes four with the top bit set as a
  // mark, hence 80008000.
  writer.putLength(32767);
  writer.putLength(32768);
  // Only the low three bytes are written, and the leading FF is dropped.
  writer.putBytesBE(0xFF010203, 3);
  writer.putU64(0x0102030405060708);
  writer.putFloat(1.5F);
  // The low four bits of -2 are 1110, which the alignment fills up to e0.
  writer.putBitsMasked(-2, 4);
  writer.alignByte();
  EXPECT_TRUE(writer.isClean());
  EXPECT_EQ(buffer, wire);

  C_VCDBitReader reader(wire);
  uint32_t value = 0;
  EXPECT_EQ(reader.takeBits(11), 0x7FFU);
  reader.alignByte();
  EXPECT_EQ(reader.takeU8(), 0xBF);
  EXPECT_TRUE(reader.readLength(value) && value == 32767);
  EXPECT_TRUE(reader.readLength(value) && value == 32768);
  EXPECT_TRUE(reader.readBytesBE(value, 3) && value == 0x010203);
  EXPECT_EQ(reader.takeU64(), 0x0102030405060708U);
  EXPECT_EQ(reader.takeFloat(), 1.5F);
  EXPECT_EQ(reader.takeSignedBits(4), -2);
  EXPECT_TRUE(reader.isClean());
  // Four bits of padding are still unread here, so the end is reached only by this step.
  reader.alignByte();
  EXPECT_EQ(reader.flags(), BitFlag::EndReached);
}

TEST(BitStream, MixedWidthsRoundTripOverADirtyBufferOfAnySize) {
  std::mt19937 random(1);
  for (size_t size = 1; size <= 64; ++size) {
    Bytes buffer(size, 0xA5);
    C_VCDBitWriter writer(buffer);
    std::vector<std::pair<uint32_t, uint32_t>> fields;
    while (writer.bitsLeft() > 0) {
      // Widths run from 0 to 32 and are capped by the space left, so the fields fill the buffer
      // exactly.
      const auto width = static_cast<uint32_t>(std::min<size_t>(random() % 33, writer.bitsLeft()));
      const auto value = static_cast<uint32_t>(random());
      ASSERT_TRUE(writer.putBits(value, width));
      // The writer got the value unmasked and has to drop the upper bits itself. The mask is
      // computed in 64 bits because a width of 32 would be too large a shift for a 32 bit one.
      fields.emplace_back(value & ((uint64_t{1} << width) - 1), width);
    }
    C_VCDBitReader reader(buffer);
    for (const auto& [value, width] : fields) ASSERT_EQ(reader.takeBits(width), value) << size;
    EXPECT_EQ(reader.flags(), BitFlag::EndReached);
  }
}

TEST(BitStream, AFieldKeepsItsNeighbours) {
  Bytes buffer = hex("ff ff");
  C_VCDBitWriter writer(buffer);
  writer.skipBits(5);
  writer.putBits(0, 6);
  // Five ones stay, six zeros follow and five ones stay: 11111000 00011111.
  EXPECT_EQ(buffer, hex("f8 1f"));
}

TEST(BitStream, FailuresAreStickyAndChangeNothing) {
  Bytes buffer = hex("01 02 03");
  C_VCDBitWriter writer(buffer);
  // A length has 31 bits at most. One beyond that is refused without a flag, since space is not
  // the problem.
  EXPECT_FALSE(writer.putLength(0x80000000));
  EXPECT_TRUE(writer.isClean());
  EXPECT_FALSE(writer.putU32(0));
  EXPECT_FALSE(writer.putBits(0, 25));
  // The refused 32 and 25 bits did not move the position, so 16 bits still fit at the start.
  EXPECT_TRUE(writer.putU16(0x0A0B));
  EXPECT_EQ(writer.flags(), BitFlag::NoSpace);
  EXPECT_EQ(buffer, hex("0a 0b 03"));

  const Bytes word = hex("ff ff ff fe");
  C_VCDBitReader reader(word);
  uint32_t value = 7;
  uint8_t narrow = 7;
  EXPECT_FALSE(reader.peekU32(value));
  EXPECT_FALSE(reader.readBits(value, 33));
  EXPECT_FALSE(reader.readBits8(narrow, 9));
  EXPECT_FALSE(reader.skipBytes(5));
  // Both variables keep their 7, so no refused read has written to its output.
  EXPECT_EQ(value + narrow, 14U);
  EXPECT_EQ(reader.takeSignedBits(32), -2);
  EXPECT_EQ(reader.flags(), BitFlag::Overrun | BitFlag::EndReached);
}

TEST(BitStream, NothingIsTouchedBehindTheEndOrWithoutABuffer) {
  Bytes buffer(1);
  C_VCDBitWriter writer(buffer);
  writer.putU8(1);
  EXPECT_TRUE(writer.putBits(1, 0));

  C_VCDBitReader reader(buffer);
  reader.skipBits(3);
  // Only five bits are left for this byte. It uses them up and isOk stays true, whereas skipping
  // one more bit is refused.
  reader.takeU8();
  EXPECT_EQ(reader.bitsLeft(), 0U);
  EXPECT_EQ(reader.takeSignedBits(0), 0);
  EXPECT_TRUE(reader.isOk());
  EXPECT_FALSE(reader.skipBits(1));

  // Without a buffer the stated size of 100 counts for nothing.
  writer.reset(nullptr, 100);
  reader.reset(nullptr, 100);
  EXPECT_TRUE(writer.noSpace() && reader.noData());
  EXPECT_FALSE(writer.putU8(1));
  EXPECT_TRUE(reader.takeBytes(1).empty());
}

TEST(Version, IgnoresTheMiddleByte) {
  // The byte 0A has to be equal, 0F is ignored, and the last byte must be at least 0B.
  constexpr C_VCDVersion kRequired(0x000A0F0B);
  EXPECT_TRUE(C_VCDVersion(0x000A0F0C).isCompatible(kRequired));
  EXPECT_TRUE(C_VCDVersion(0x000A0E0B).isCompatible(kRequired));
  EXPECT_FALSE(C_VCDVersion(0x000A0F0A).isCompatible(kRequired));
  EXPECT_FALSE(C_VCDVersion(0x000B0F0B).isCompatible(kRequired));
}

}  // namespace
