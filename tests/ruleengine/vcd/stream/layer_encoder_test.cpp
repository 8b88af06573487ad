/*
 * Checks how tags are laid out in packets and in a plain buffer. The RTP encoder fills packets of
 * at most 1436 bytes and splits long tags across them; the bare encoder writes one buffer that a
 * packet encoder can later cut up for a sink. Results are compared with known header bytes and
 * also decoded again, so both the chunk borders and the joined content are covered. The tests at
 * the end take the chunk layout and the insertion operators by themselves.
 */
#include "ruleengine/vcd/stream/layer_encoder.h"

#include <gmock/gmock.h>

#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "tests/support/stream_builder.h"

namespace {

using test::Bytes;
using test::hex;
using test::Tag;
using testing::ElementsAre;

// No run of it repeats at a distance of a chunk, so a misplaced chunk shows.
Bytes pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

// Offset 0 shows the flags, payload type and sequence number of an RTP packet, offset 12 its first
// chunk header.
std::string hexAt(std::span<const uint8_t> bytes, size_t offset, size_t count = 4) {
  return test::toHex(bytes.subspan(offset, count));
}

// Keeps a copy of each packet, since the span is only lent for the call.
struct Recorder : VCDPacketSinkIfc {
  void sendPacket(std::span<const uint8_t> packet) override { packets.push_back(test::join(packet)); }
  test::Packets packets;
};

TEST(RtpLayerEncoder, FirstFrameMatchesKnownBytesAndEmptyTagsAreLeftOut) {
  test::StreamBuilder stream;
  C_VCDLayerEncoder_RTP& encoder = stream.beginLayer(90000, 3).encoder();
  encoder.putAlarmFlags(1);
  // Discards the alarm flags put before, so they do not appear in the packet below.
  encoder.resetPacket();
  EXPECT_TRUE(encoder.putFrameInfo({0, 640, 360}));
  // An event state of 0 reports success but writes no tag.
  EXPECT_TRUE(encoder.putEventState(0));
  EXPECT_THAT(stream.endFrame(), ElementsAre(hex("80 e2 0001 00015f90 ffffffff 00013006 0000 0280 0168")));
  // A layer without tags sends no packet and uses up no sequence number.
  EXPECT_THAT(stream.beginLayer(0).endFrame(), testing::IsEmpty());
  EXPECT_EQ(encoder.getSequenceNumber(), 1);
}

TEST(RtpLayerEncoder, LongTagFillsPacketsOfWhichOnlyTheLastIsMarked) {
  test::StreamBuilder stream;
  // The next packet gets the number after this one, so the three packets run over the wrap: ffff,
  // 0000, 0001.
  stream.encoder().setSequenceNumber(65534);
  const test::Packets packets = stream.beginLayer(0).tag(9, pattern(3000)).endFrame();
  ASSERT_EQ(packets.size(), 3U);
  // 12 header bytes, 4 chunk header bytes and 1420 of payload, 0x058c. Two such chunks carry 2840
  // of the 3000 bytes and leave 160, 0x00a0, for the third.
  EXPECT_EQ(packets[0].size(), 1436U);
  EXPECT_EQ(hexAt(packets[0], 0) + " " + hexAt(packets[0], 12), "80 62 ff ff 40 09 05 8c");
  EXPECT_EQ(hexAt(packets[1], 0) + " " + hexAt(packets[1], 12), "80 62 00 00 c0 09 05 8c");
  EXPECT_EQ(hexAt(packets[2], 0) + " " + hexAt(packets[2], 12), "80 e2 00 01 80 09 00 a0");
  EXPECT_THAT(test::tagsOf(packets), ElementsAre(Tag{9, pattern(3000)}));
}

TEST(RtpLayerEncoder, TagStartsANewPacketInLessThan8BytesAndSyncInfoInLessThan16) {
  // Tag 9 is sized to leave exactly room bytes free in a full packet. The result is how many of
  // them the next tag used; 0 means that it went to a new packet.
  const auto roomUsed = [](size_t room, auto put) {
    test::StreamBuilder stream;
    put(stream.beginLayer(0).tag(9, Bytes(1420 - room)).encoder());
    return stream.endFrame().at(0).size() - (1436 - room);
  };
  const auto putEvent = [](C_VCDLayerEncoder_RTP& encoder) { encoder.putStdEvent1({}); };
  EXPECT_EQ(roomUsed(8, putEvent), 8U);
  EXPECT_EQ(roomUsed(7, putEvent), 0U);
  EXPECT_EQ(roomUsed(16, [](auto& encoder) { encoder.putSyncInfo(VCDSyncPoint()); }), 16U);
  // 15 bytes would be enough to begin an ordinary tag, but sync info leaves them unused in each of
  // its forms.
  EXPECT_EQ(roomUsed(15, [](auto& encoder) { encoder.putSyncInfo(VCDSyncPoint()); }), 0U);
  EXPECT_EQ(roomUsed(15, [](auto& encoder) { encoder.putSyncInfo(1, 2); }), 0U);
  EXPECT_EQ(roomUsed(15, [](auto& encoder) { encoder.putSyncInfoTag2(1, 2); }), 0U);
}

TEST(BareLayerEncoder, SplitsAt4095BytesWhereverThePayloadLies) {
  Bytes buffer(20000);
  C_VCDLayerEncoder encoder{C_VCDBitWriter(buffer)};
  encoder.beginLayer(0, 1);
  // 4095 is the most the 12-bit length can hold. The second tag is one byte longer, so its last
  // chunk starts at 2 * (4 + 4095) = 8198 and carries that single byte.
  ASSERT_TRUE(encoder.writeTag(9, pattern(4095)));
  ASSERT_TRUE(encoder.writeTag(9, pattern(4096)));
  ASSERT_TRUE(encoder.putTransparentData({1, 2, pattern(9000)}));
  EXPECT_EQ(hexAt(buffer, 0), "00 09 1f ff");
  EXPECT_EQ(hexAt(buffer, 4099), "40 09 1f ff");
  EXPECT_EQ(hexAt(buffer, 8198), "80 09 10 01");
  const std::vector<Tag> expected = {
      {9, pattern(4095), 1}, {9, pattern(4096), 1}, {8, test::join(hex("00000001 0002"), pattern(9000)), 1}};

  Bytes reassembly(20000);
  C_VCDLayerDecoder_VCD decoder{C_VCDBitWriter(reassembly)};
  decoder.decode(encoder.getWriter().written());
  EXPECT_EQ(test::remainingTags(decoder), expected);

  Recorder sink;
  C_VCDPacketEncoder packets;
  // Without a sink nothing can be sent, but the encoder keeps its layer and the second call
  // succeeds.
  EXPECT_FALSE(packets.sendLayer(encoder));
  packets.setSink(&sink);
  ASSERT_TRUE(packets.sendLayer(encoder));
  EXPECT_EQ(test::tagsOf(sink.packets), expected);
  // Only the last packet of the layer has the marker bit, 0x80, added to its payload type.
  for (const Bytes& packet : sink.packets) EXPECT_EQ(packet[1], &packet == &sink.packets.back() ? 0xE2 : 0x62);
}

TEST(BareLayerEncoder, TagWithoutRoomLeavesTheEarlierOnesAndRoomForSmallerOnes) {
  // The first tag takes 4 + 6 bytes and leaves 8. Another 10 or 9 do not fit, the alarm flags need
  // 6 and do, and the 2 bytes left are too few for any header.
  Bytes buffer(18);
  C_VCDLayerEncoder encoder{C_VCDBitWriter(buffer)};
  ASSERT_TRUE(encoder.putFrameInfo({0, 640, 360}));
  EXPECT_FALSE(encoder.putFrameInfo({0, 640, 360}));
  EXPECT_FALSE(encoder.writeTag(9, Bytes(5)));
  EXPECT_TRUE(encoder.putAlarmFlags(1));
  EXPECT_FALSE(encoder.putEventState(1));
  EXPECT_EQ(test::join(encoder.getWriter().written()), hex("00010006 0000 0280 0168 00020002 8000"));
}

TEST(ChunkLayout, JoinUndoesSpread) {
  constexpr VCDChunkLayout kLayout = {5, 2};
  for (size_t length = 0; length <= 16; ++length) {
    Bytes bytes = pattern(length);
    // The bytes are spread in place, so the buffer must have its chunked size beforehand. Length 0
    // is covered as well.
    bytes.resize(kLayout.chunkedLength(length));
    kLayout.spread(bytes.data(), length);
    EXPECT_EQ(test::join(kLayout.join(bytes)), pattern(length));
  }
}

TEST(StreamInsertion, ReportsThroughTheFlagsAndThenWritesNoMore) {
  Bytes buffer(12);
  C_VCDBitWriter writer(buffer);
  EXPECT_TRUE((writer << VCDTagHeader{true, false, 7, 2, 12}).isClean());
  EXPECT_EQ(hexAt(buffer, 0), "80 07 20 0c");
  // The header took 4 of the 12 bytes, and the sync point does not fit in the other 8.
  EXPECT_TRUE((writer << VCDSyncPoint()).noSpace());

  writer.reset(buffer);
  // An error set in advance blocks even a header for which there is room.
  writer.setError(BitFlag::Overrun);
  EXPECT_EQ((writer << VCDTagHeader() << VCDSyncPoint()).bytesUsed(), 0U);
}

}  // namespace
