#include <gmock/gmock.h>

#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/packet/sink_source.h"
#include "ruleengine/vcd/packet/tag_cursor.h"
#include "ruleengine/vcd/packet/tag_packet.h"
#include "tests/support/bytes.h"

namespace {

using test::Bytes;
using test::hex;
using test::toHex;

TEST(TypeIdentity, DowncastsFollowTheClassTree) {
  C_VCDTagPacket128 tag;
  const C_VCDPacket* packet = &tag;
  EXPECT_TRUE(packet->isKindOf(C_VCDPacket::staticTypeId()));
  EXPECT_EQ(safeDowncast<C_VCDTagPacket>(packet), &tag);
  EXPECT_EQ(safeDowncast<C_RTPPacket>(packet), nullptr);
  EXPECT_EQ(safeDowncast<C_RTPPacket>(static_cast<C_VCDPacket*>(nullptr)), nullptr);
  EXPECT_FALSE(C_VCDPacket().isKindOf(C_VCDTagPacket::staticTypeId()));
}

TEST(RtpPacket, ReadsAHeaderWithSourcesAndTimeExtension) {
  // One and a half seconds into the year 2000.
  C_RTPPacket packet(hex("92 e2 1234 00015f90 deadbeef  00000001 00000002  abac 0002 bc17c201 80000000  aa bb"));
  EXPECT_TRUE(packet.marker());
  EXPECT_EQ(packet.payloadType(), 98);
  EXPECT_EQ(packet.sequenceNumber(), 0x1234);
  EXPECT_EQ(packet.timestamp(), 90000u);
  EXPECT_EQ(packet.headerLength(), 32u);
  EXPECT_EQ(toHex(packet.payload()), "aa bb");
  uint64_t ticks = 0;
  ASSERT_TRUE(packet.extensionTime(ticks));
  EXPECT_EQ(ticks, 135000u);
}

TEST(RtpPacket, HasNoTimeUnlessTheExtensionHoldsOne) {
  for (const char* bytes : {"80 62 0000 00000000 00000000 abac 0002 bc17c201 80000000",     // no extension
                            "90 62 0000 00000000 00000000 abad 0002 bc17c201 80000000",     // another profile
                            "90 62 0000 00000000 00000000 abac 0002 bc17c201 800000",       // cut
                            "90 62 0000 00000000 00000000 abac 0002 bc17c1ff ffffffff"}) {  // 1999
    uint64_t ticks = 5;
    EXPECT_FALSE(C_RTPPacket(hex(bytes)).extensionTime(ticks)) << bytes;
    EXPECT_EQ(ticks, 5u);
  }
}

TEST(RtpPacket, AHeaderBeyondThePacketLeavesNoPayload) {
  for (const char* bytes :
       {"80 62 00", "8f 62 0000 00000000 00000000 aa", "90 62 0000 00000000 00000000 0000 3fff aa"}) {
    C_RTPPacket packet(hex(bytes));
    EXPECT_EQ(packet.payloadLength(), 0u) << bytes;
    EXPECT_TRUE(packet.payload().empty());
  }
}

TEST(RtpPacket, IsBuiltUpToItsLimitAndCopiedIntoItsOwnBuffer) {
  C_RTPPacket packet;
  packet.setMarker(true);
  packet.setPayloadType(98);
  packet.setSequence(0x0102);
  packet.setTimestamp(0x03040506);
  packet.setSsrc(0x0708090a);
  EXPECT_EQ(toHex(packet.bytes()), "00 e2 01 02 03 04 05 06 07 08 09 0a");
  EXPECT_FALSE(packet.append(Bytes(1425)));
  EXPECT_TRUE(packet.append(Bytes(1424, 7)));

  packet.addRef();
  const C_RTPPacket copy(packet);
  EXPECT_EQ(toHex(copy.bytes()), toHex(packet.bytes()));
  EXPECT_NE(copy.data(), packet.data());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(copy.data()) % 128, 0u);
  EXPECT_EQ(copy.refCount(), 1u);
}

TEST(RtpPacket, ALargeReceivedPacketHasNoFreeSpace) {
  C_RTPPacket packet(Bytes(15000));
  EXPECT_EQ(packet.length(), 15000u);
  EXPECT_EQ(packet.freeSpace(), 0u);
  EXPECT_FALSE(packet.append(Bytes(1)));
  EXPECT_EQ(C_RTPPacket(Bytes(15001)).length(), 12u);
}

TEST(TagCursor, WalksUntilATagDoesNotFit) {
  Bytes payload = hex("8104 3002 aabb  4001 0000  0002 0003 ccdd");
  C_VCDTagCursor tag(payload);
  ASSERT_TRUE(tag.isValid());
  EXPECT_EQ(tag.tagId(), 0x104);
  EXPECT_EQ(tag.layer(), 3);
  EXPECT_TRUE(tag.isContinuation() && !tag.moreFollows());
  tag.setTagId(9);
  EXPECT_EQ(toHex(tag.bytes()), "80 09 30 02 aa bb");
  tag.next();
  ASSERT_TRUE(tag.isValid());
  EXPECT_TRUE(tag.moreFollows() && tag.payload().empty());
  tag.next();
  EXPECT_FALSE(tag.isValid());
  tag.next();
  EXPECT_EQ(tag.bytesLeft(), 0u);
}

TEST(SingleSinkSource, HandsItsReferenceToTheOneSinkOrDropsIt) {
  struct PooledPacket : C_VCDPacket {
    void release() override { isReleased = true; }
    bool isReleased = false;
  } packet;
  struct Sink : C_VCDSink {
    void processPacket(C_VCDPacket* packet) override { received = packet; }
    C_VCDPacket* received = nullptr;
  } first, second;

  C_SingleVCDSinkSource<C_VCDSource> source;
  EXPECT_TRUE(source.connect(&first));
  EXPECT_FALSE(source.connect(&second));
  source.disconnect(&second);
  source.send(&packet);
  EXPECT_EQ(first.received, &packet);
  EXPECT_FALSE(packet.isReleased);

  source.disconnect(&first);
  source.send(&packet);
  EXPECT_TRUE(packet.isReleased);
}

}  // namespace
