/*
 * Feeds literal RTP packets to the layer decoders and checks which tags come out whole. A tag may
 * be split into chunks over several packets, so the decoder carries an unfinished one from packet
 * to packet and joins it only if nothing is missing between them. In a chunk header, bit 0x8000
 * marks a continuation and 0x4000 that more follows; 14 bits of id, 4 bits of layer and 12 bits of
 * length fill the rest. The PluginDecoder tests check the RTP header and decode the layer in two
 * steps, and the last test covers the collector that joins chunks on its own.
 */
#include <gmock/gmock.h>

#include "ruleengine/vcd/stream/decoder.h"
#include "ruleengine/vcd/stream/framing/tag_collector.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/stream_builder.h"

namespace {

using test::Bytes;
using test::hex;
using test::Tag;
using testing::ElementsAre;
using testing::IsEmpty;

// The decoder joins tags in the 32 bytes of buffer, which must be declared first so that it exists
// when the writer is made from it. Since feed walks through the tags it returns, the decoder
// stands behind the last one afterwards.
class LayerDecoder : public testing::Test {
 protected:
  std::vector<Tag> feed(uint16_t sequence, std::string_view payload) {
    decoder.decode(test::rtpPacket(sequence, hex(payload)));
    return test::remainingTags(decoder);
  }

  Bytes buffer = Bytes(32);
  C_VCDLayerDecoder_RTP decoder{C_VCDBitWriter(buffer)};
};

TEST_F(LayerDecoder, FindsTheTagsBehindCsrcListAndExtension) {
  // 0x92 announces an extension and two CSRC entries, and the extension is two words long. Its
  // first word looks like a frame info header on purpose: a wrong skip would yield a tag of 0x44
  // bytes instead of the real one.
  ASSERT_TRUE(
      decoder.decode(hex("92 e6 1234 00015f90 ffffffff 11111111 22222222 abac 0002 00010006 44444444"
                         "00010006 0002 0280 0168  3fff5001 aa")));
  EXPECT_EQ(decoder.getSequenceNumber(), 0x1234);
  EXPECT_EQ(decoder.getTimestamp(), 90000U);
  EXPECT_TRUE(decoder.getMarker());
  VCDFrameInfo info;
  ASSERT_TRUE(decoder.getFrameInfo(info));
  EXPECT_EQ(info, (VCDFrameInfo{.skip = 2, .width = 640, .height = 360}));
  EXPECT_EQ(decoder.peekTagHeader(), (VCDTagHeader{.id = 0x3FFF, .layer = 5, .length = 1}));

  decoder.nextTag();
  EXPECT_THAT(test::remainingTags(decoder), ElementsAre(Tag{0x3FFF, {0xAA}, 5}));
}

TEST_F(LayerDecoder, RefusedPacketChangesNothing) {
  // Opens a chain that the good packet 2 must still be able to finish. If a refused packet left
  // its sequence number 9 behind, packet 2 would no longer follow and the chain would be lost.
  feed(1, "40090001 aa");
  // The last entry has 0x4000 extension words, or 65,536 bytes. A 16-bit byte count would wrap to
  // 0, and the tag behind it would be accepted.
  for (const std::string_view packet : {
           "80 62 0009 00000005 ffffff",                        // short
           "80 61 0009 00000005 ffffffff 00020001 00",          // payload type 97
           "80 67 0009 00000005 ffffffff 00020001 00",          // payload type 103
           "83 62 0009 00000005 ffffffff 00020001 00",          // CSRC list beyond the end
           "90 62 0009 00000005 ffffffff 0002",                 // cut extension header
           "90 62 0009 00000005 ffffffff 00004000 00020001 00"  // extension of 65,536 bytes
       }) {
    EXPECT_FALSE(decoder.decode(hex(packet))) << packet;
    EXPECT_EQ(decoder.getTimestamp(), 0U);
  }
  EXPECT_THAT(feed(2, "80090001 bb"), ElementsAre(Tag{9, {0xAA, 0xBB}}));
}

TEST_F(LayerDecoder, JoinsChunksOnlyAcrossConsecutivePackets) {
  struct Case {
    uint16_t first;
    uint16_t second;
    bool joined;
  };
  // Only a step of exactly one joins, including the wrap from 65535 to 0; a repeated packet counts
  // as a break like a lost one.
  for (const Case c : {Case{5, 6, true}, {65535, 0, true}, {5, 7, false}, {5, 5, false}, {65535, 1, false}}) {
    SCOPED_TRACE(c.second);
    EXPECT_THAT(feed(c.first, "40090001 aa c0090001 bb"), IsEmpty());
    // The two bytes joined so far are counted although no whole tag is there yet.
    EXPECT_EQ(decoder.getLength(), 2U);
    std::vector<Tag> expected = {{9, hex("aabbcc")}, {2, hex("dd")}};
    if (!c.joined) expected.erase(expected.begin());
    EXPECT_EQ(feed(c.second, "80090001 cc 00020001 dd"), expected);
    EXPECT_EQ(decoder.getErrors(), c.joined ? 0U : CONTINUATION_ERROR);
  }
}

TEST_F(LayerDecoder, BrokenChainIsDroppedAndTheNextTagDecodes) {
  // The chains are a continuation without an opening, an opening that is never continued, a
  // continuation in another layer, one with another id, and a right continuation that comes after
  // a wrong one.
  for (const std::string chain : {"80090001 aa", "40090001 aa", "40090001 aa 80091001 bb", "40090001 aa 800a0001 bb",
                                  "40090001 aa c00a0001 bb 80090001 cc"}) {
    decoder.clearErrors();
    // Consecutive numbers rule out packet loss, so the error can come only from the chain itself.
    EXPECT_THAT(feed(decoder.getSequenceNumber() + 1, chain + "00020001 dd"), ElementsAre(Tag{2, {0xDD}})) << chain;
    EXPECT_EQ(decoder.getErrors(), CONTINUATION_ERROR) << chain;
  }
}

TEST_F(LayerDecoder, ChunkCutByThePacketsEndWaitsForTheRest) {
  // Even the four header bytes may be split: packet 1 ends after the id, packet 2 brings the
  // length 3 and one byte, packet 3 the other two. No chunk flags are involved, so the bytes must
  // be carried over as they are.
  EXPECT_THAT(feed(1, "00020001 dd 0009"), ElementsAre(Tag{2, {0xDD}}));
  EXPECT_THAT(feed(2, "0003 aa"), IsEmpty());
  EXPECT_THAT(feed(3, "bbcc"), ElementsAre(Tag{9, hex("aabbcc")}));
  EXPECT_EQ(decoder.getErrors(), 0U);
}

TEST_F(LayerDecoder, FullBufferCostsTheTagBeingJoinedButNotThePacket) {
  const std::string sixteenBytes(32, 'a');
  feed(1, "40090010" + sixteenBytes);
  // 16 bytes are held and this payload adds 4 + 16 + 4 + 1 = 25, more than the 32 bytes of the
  // buffer. Giving up the held part makes room, and the continuation in this packet then lacks its
  // opening, hence both errors.
  EXPECT_THAT(feed(2, "80090010" + sixteenBytes + "00020001 dd"), ElementsAre(Tag{2, {0xDD}}));
  EXPECT_EQ(decoder.getErrors(), BUFFER_LIMIT_REACHED | CONTINUATION_ERROR);

  // A payload larger than the whole buffer cannot be helped by dropping anything, so the packet
  // fails. The errors of the packet before are gone, and the next packet decodes normally.
  EXPECT_FALSE(decoder.decode(test::rtpPacket(3, Bytes(33))));
  EXPECT_EQ(decoder.getErrors(), BUFFER_LIMIT_REACHED);
  EXPECT_THAT(feed(4, "00020001 ee"), ElementsAre(Tag{2, {0xEE}}));
}

TEST_F(LayerDecoder, ExcludedTagsTakeNoRoomAndStayExcludedAfterALoss) {
  decoder.excludeTag(9);
  // Tag 9 alone carries 32 bytes, as many as the buffer has, so the others come through only if it
  // is skipped and not stored.
  const std::string packet = "00020001 dd 00090020" + std::string(64, 'a') + "00050001 ee 00020004 ff";
  // The step from 2 to 9 is a loss. With no tag left broken by it, it is not reported as an error.
  for (const uint16_t sequence : {1, 2, 9}) {
    EXPECT_THAT(feed(sequence, packet), ElementsAre(Tag{2, {0xDD}}, Tag{5, {0xEE}}));
    EXPECT_EQ(decoder.getErrors(), 0U);
  }
  // A reset lifts the exclusion as well.
  decoder.reset();
  EXPECT_THAT(feed(10, "00090001 aa"), ElementsAre(Tag{9, {0xAA}}));
}

TEST_F(LayerDecoder, HeldLayerIsOfferedWithTheNextOne) {
  decoder.holdNextLayer();
  // The held tag stays in the buffer and comes out ahead of the next packet's tags.
  EXPECT_THAT(feed(1, "00020001 dd"), IsEmpty());
  EXPECT_THAT(feed(2, "00050001 ee"), ElementsAre(Tag{2, {0xDD}}, Tag{5, {0xEE}}));
}

TEST_F(LayerDecoder, FindTagJoinsALaterTagWithoutMoving) {
  // The first chain of tag 7 is broken by a second opening, and tag 8 is never finished.
  decoder.decode(test::rtpPacket(1, hex("00020001 dd 40070001 99 40070001 aa 80070002 bbcc 40080001 ee")));
  Bytes scratch(3);
  // The result is turned into text at once because a joined tag lies in scratch, which the next
  // search overwrites.
  const auto find = [&](uint16_t id, size_t room) {
    C_VCDBitWriter writer(scratch.data(), room);
    C_VCDBitReader payload;
    return decoder.findTag(id, writer, payload) ? test::toHex(payload.remaining()) : "none";
  };
  EXPECT_EQ(find(2, 3), "dd");
  EXPECT_EQ(decoder.getErrors(), 0U);
  // The search passes over the lone 99, reports it as a continuation error and returns the later
  // whole tag. It needs three bytes of room; with two it finds nothing.
  EXPECT_EQ(find(7, 3), "aa bb cc");
  EXPECT_EQ(decoder.getErrors(), CONTINUATION_ERROR);
  EXPECT_EQ(find(7, 2), "none");
  EXPECT_EQ(find(8, 3), "none");
  // The walk still begins at tag 2, so the searches have not moved the decoder.
  EXPECT_THAT(test::remainingTags(decoder), ElementsAre(Tag{2, {0xDD}}, Tag{7, hex("aabbcc")}));
}

TEST(PluginDecoder, JudgesSequenceSteps) {
  struct Case {
    uint16_t before;
    uint16_t now;
    int32_t strict;
    int32_t tolerant;
  };
  // Tolerance gives 1 for steps of up to two in either direction. A step to 0 gives 1 in both
  // modes wherever it comes from, as 5 to 0 shows.
  constexpr Case kCases[] = {{5, 6, 1, 1}, {5, 7, 0, 1}, {5, 8, 0, 0},     {5, 5, -1, 1},   {5, 4, -1, 1},
                             {5, 3, 0, 1}, {5, 0, 1, 1}, {65535, 0, 1, 1}, {65535, 1, 0, 1}};
  for (const Case& c : kCases) {
    for (const bool tolerant : {false, true}) {
      Decoder decoder;
      decoder.setSmallStepTolerance(tolerant);
      decoder.parseRtpHeader({}, test::rtpPacket(c.before, {}, 100).data(), 0);
      EXPECT_EQ(decoder.parseRtpHeader({}, test::rtpPacket(c.now, {}, 200).data(), 0), tolerant ? c.tolerant : c.strict)
          << c.before << " to " << c.now;
      // The new number is taken over whatever the verdict, even for a repeat or a step back.
      EXPECT_EQ(decoder.getSequenceNumber(), c.now);
      // A packet numbered 0 leaves the timestamp of the one before in place.
      EXPECT_EQ(decoder.getTimestamp(), c.now == 0 ? 100U : 200U);
    }
  }
}

TEST(PluginDecoder, KeepsTheHeaderAndTheLastAbsoluteTime) {
  Decoder decoder;
  const Bytes packet = hex("91 e2 0001 00000e10 ffffffff 11111111 abac0001 22222222 00023001 dd");
  ASSERT_EQ(decoder.parseRtpHeader({0xFFF8'0003'0000'0004}, packet.data(), 5), RtpCheck::InOrder);
  // 12 fixed bytes, 4 for one CSRC entry, 4 for the extension header and 4 for its single word
  // make 24. The layer 3 is read from the first chunk header behind them.
  EXPECT_EQ(decoder.headerLength(), 24U);
  EXPECT_EQ(decoder.totalLength(), 29U);
  EXPECT_EQ(decoder.getLayer(), 3);
  EXPECT_TRUE(decoder.hasExtension() && decoder.getMarker());

  // This time has nothing in its upper part, so it sets the host time to 9 but leaves the
  // reference pair 3 and 4, taken at RTP time 3600, alone.
  decoder.parseRtpHeader({0xFFF8'0000'0000'0009}, test::rtpPacket(2, {}, 7200).data(), 0);
  // Payload type 97 is refused without changing the stored times. The extension bit is set
  // although only 12 bytes exist, so the refusal may not depend on reading further.
  EXPECT_EQ(decoder.parseRtpHeader({1ULL << 40}, hex("90 61 0003 00000000 ffffffff").data(), 0), RtpCheck::Refused);
  EXPECT_EQ(decoder.parseRtpHeader({1ULL << 40}, nullptr, 0), RtpCheck::Refused);
  EXPECT_EQ(decoder.hostTime().ticks(), 9U);
  EXPECT_EQ(decoder.referenceRtpTime(), 3600U);
  EXPECT_EQ(decoder.referenceHigh(), 3U);
  EXPECT_EQ(decoder.referenceLow(), 4U);
}

// The header check takes the layer of the packet's first chunk, which must not make a continuation of another layer
// look like one of the tag being joined.
TEST(PluginDecoder, AContinuationContinuesOnlyTheTagOfItsLayer) {
  const struct {
    const char* opening;
    std::vector<Tag> tags;
    uint32_t errors;
  } cases[] = {{"80040001 bb", {{4, hex("aabb")}, {2, {0xDD}}}, 0},
               {"80041001 bb", {{2, {0xDD}}}, CONTINUATION_ERROR},
               {"80051001 bb", {{2, {0xDD}}}, CONTINUATION_ERROR}};
  for (const auto& [opening, tags, errors] : cases) {
    SCOPED_TRACE(opening);
    Decoder decoder;
    const auto feed = [&](uint16_t sequence, const std::string& payload) {
      const Bytes packet = test::rtpPacket(sequence, hex(payload));
      // The 12 bytes are the fixed RTP header. Parsing has to come before decodeLayer, which needs
      // the header length and the verdict on the sequence number.
      const auto payloadLength = static_cast<uint32_t>(packet.size() - 12);
      const int32_t check = decoder.parseRtpHeader({}, packet.data(), payloadLength);
      decoder.decodeLayer(C_VCDBitReader(packet.data() + decoder.headerLength(), payloadLength),
                          check == RtpCheck::AfterGap);
      return test::remainingTags(decoder);
    };
    EXPECT_THAT(feed(1, "40040001 aa"), IsEmpty());
    EXPECT_EQ(feed(2, std::string(opening) + "00020001 dd"), tags);
    EXPECT_EQ(decoder.getErrors(), errors);
  }
}

TEST(PluginDecoder, DecodesObjectsWithoutAllocating) {
  const std::vector objects(200, test::ObjectBuilder(1).motion(1, 2).objectClass(1).box(0, 0, 300, 200));
  const test::Packets packets = test::StreamBuilder().frame(0, objects);
  Decoder layers;
  C_VCDObjectDecoder object;
  C_VCDShape shape;
  int shapes = 0;

  // Counting starts after the packets and decoders are built, so only the decoding loops are
  // measured. Each object adds one to shapes, as decodeCurrentShape succeeds on just one of its
  // properties.
  const test::AllocationCounter allocations;
  for (const Bytes& packet : packets) {
    for (layers.decode(packet); layers.hasTag(); layers.nextTag()) {
      for (object.beginObject(layers.getPayload()); object.hasProperty(); object.nextProperty()) {
        shapes += object.decodeCurrentShape(shape);
      }
    }
  }
  EXPECT_EQ(allocations.count(), 0U);
  EXPECT_EQ(shapes, 200);
}

TEST(TagCollector, GrowsWithItsChunksAndGivesOnlyWholeTags) {
  C_VCD_TagPacket collector;
  // An append counts as successful only if the chunk was also read to its end.
  const auto append = [&](bool continuation, bool moreFollows, const Bytes& chunk) {
    C_VCDBitReader source(chunk);
    return collector.append(continuation, moreFollows, source) && source.bytesLeft() == 0;
  };
  EXPECT_FALSE(append(true, false, {1}));
  EXPECT_TRUE(append(false, true, {2}));
  // A new opening replaces the unfinished chunk {2}, which is missing from the result below.
  // Nothing can be taken until a chunk arrives that says no more follow.
  EXPECT_TRUE(append(false, true, Bytes(1500, 3)));
  EXPECT_FALSE(collector.take());
  EXPECT_TRUE(append(true, false, Bytes(2000, 4)));
  EXPECT_THAT(collector.take(),
              testing::Optional(testing::ElementsAreArray(test::join(Bytes(1500, 3), Bytes(2000, 4)))));
  // Taking empties the collector but leaves it in the finished state, so a second take gives an
  // empty tag and not nothing.
  EXPECT_THAT(collector.take(), testing::Optional(IsEmpty()));
}

}  // namespace
