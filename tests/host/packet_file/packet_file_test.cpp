/*
 * Joins packets into one buffer, each behind its length in two big-endian bytes, and splits the
 * buffer again after cutting it short.
 */
#include "host/packet_file/packet_file.h"

#include <gmock/gmock.h>

#include "tests/support/test_files.h"

namespace {

using test::hex;

TEST(PacketFile, KeepsTheWholePacketsBeforeACut) {
  test::Bytes whole;
  EXPECT_TRUE(host::appendPacket(whole, hex("aabb")));
  EXPECT_TRUE(host::appendPacket(whole, {}));
  // 65536 is one more than the length bytes can hold; the refusal must leave the buffer unchanged.
  EXPECT_FALSE(host::appendPacket(whole, test::Bytes(65536)));
  EXPECT_TRUE(host::appendPacket(whole, hex("cc")));
  ASSERT_EQ(whole, hex("0002 aabb 0000 0001 cc"));

  for (const std::string_view tail : {"", "00", "0002", "0002 dd"}) {
    const host::PacketFile file = host::splitPackets(test::join(whole, hex(tail)));
    EXPECT_THAT(file.packets, testing::ElementsAre(hex("aabb"), hex("cc")));
    EXPECT_EQ(file.isCut, !tail.empty());
  }
}

}  // namespace
