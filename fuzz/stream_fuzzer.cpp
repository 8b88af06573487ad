/*
 * Runs arbitrary bytes through the decoders of the metadata stream and through its text dump, and
 * aborts when a tag is longer than the decoder's buffer. run() takes the mode byte and chooses a
 * path. A single tag goes to a dump and to a minimal decoder that offers just this tag. Packets go
 * one by one to the dump and to the chosen decoder, whose tags are read until none is left; both
 * live as long as the series, so a packet can depend on those before it.
 */
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "ruleengine/vcd/dump/dump.h"
#include "ruleengine/vcd/stream/decoder.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"
#include "tests/support/dump_samples.h"
#include "tests/support/stream_samples.h"

// An input is a byte of Mode bits, then either one tag (its id in two bytes, and its payload) or RTP packets, each
// behind its length in two bytes. Either goes to the typed getters and to the text dump.
namespace fuzz {
namespace {

namespace Mode {
// The bits combine: 3 is Packets with SmallBuffer, and 67 adds PluginDecoder. Without Packets,
// only UnsignedTrajectories and SynchronisedDump have an effect.
constexpr uint8_t Packets = 1;
constexpr uint8_t SmallBuffer = 2;
constexpr uint8_t ExcludeTag = 4;
constexpr uint8_t HoldFirstPacket = 8;
constexpr uint8_t UnsignedTrajectories = 16;
constexpr uint8_t SynchronisedDump = 32;
constexpr uint8_t PluginDecoder = 64;  // the plug-in's decoder, behind its own header check
}  // namespace Mode

// Offers one tag whose payload is a heap block of its own, so that reading a single byte beyond it is noticed.
class SingleTag : public C_VCDLayerDecoder_RTP_Base {
 public:
  // The payload is not copied, so the caller's bytes must outlive this object.
  SingleTag(uint16_t id, std::span<uint8_t> payload, bool startsSigned)
      : m_id(id), m_payload(payload), m_startsSigned(startsSigned) {}

  bool decodePacket(const C_VCDBitReader&) override { return false; }
  uint16_t getSequenceNumber() const override { return 0; }
  uint32_t getTimestamp() const override { return 0; }
  bool getMarker() const override { return false; }
  void setAlgorithmId(uint32_t) override {}
  // Stays true even after nextTag(), so a loop that waits for the last tag would not end with this
  // class.
  bool hasTag() const override { return true; }
  bool nextTag() override { return false; }
  void reset() override {}
  uint8_t getLayer() const override { return 0; }
  uint16_t getTag() const override { return m_id; }
  std::span<uint8_t> getPayload() const override { return m_payload; }
  uint32_t getErrors() const override { return 0; }

 private:
  bool trajectoryStartsSigned() const override { return m_startsSigned; }

  uint16_t m_id;
  std::span<uint8_t> m_payload;
  bool m_startsSigned;
};

// Every text, but no raw packet files.
std::unique_ptr<C_VCDDump> makeDump(uint8_t mode, uint32_t bufferSize) {
  auto dump = std::make_unique<C_VCDDump>(bufferSize);
  // The two masks differ in bit 0x2000 only.
  dump->setFlags(mode & Mode::SynchronisedDump ? 0xFFFF3FFF : 0xFFFF1FFF);
  // A single tag comes without an RTP packet around it.
  dump->setBareMode(!(mode & Mode::Packets));
  dump->setOutputFile("/dev/null");
  if (mode & Mode::UnsignedTrajectories) dump->restart(0x00070001);
  return dump;
}

// In a buffer with hardly a byte to spare.
void dumpTag(uint8_t mode, uint16_t id, std::span<const uint8_t> payload) {
  // A longer payload is cut to the most that the length in the header may be, so that header and
  // payload agree.
  const auto length = static_cast<uint16_t>(std::min<size_t>(payload.size(), VCDTagHeader::kMaxLength));
  const test::Bytes header = test::writtenBy([&](auto& out) { putVCDTagHeader(out, id, 0, length, false, false); });
  const test::Bytes tag = test::join(header, payload.first(length));
  makeDump(mode, tag.size())->processPacket(tag);
}

void runTag(uint8_t mode, C_VCDBitReader& input) {
  const uint16_t id = input.takeU16();
  test::Bytes payload = test::join(input.remaining());
  dumpTag(mode, id, payload);
  SingleTag tag(id, payload, !(mode & Mode::UnsignedTrajectories));
  test::callEveryGetter(tag);
}

void decodeAsThePluginDoes(Decoder& decoder, std::span<const uint8_t> packet) {
  const std::optional<VCDRtpHeader> header = readVCDRtpHeader(packet);
  if (!header) return;
  const auto payloadLength = static_cast<uint32_t>(packet.size() - header->length);
  // The order counts: the header read above gives the length of the payload alone,
  // parseRtpHeader() then judges the packet, and headerLength() is asked only after that. A
  // refused packet is dropped, while a gap is passed on to decodeLayer().
  const int32_t check = decoder.parseRtpHeader({}, packet.data(), payloadLength);
  if (check == RtpCheck::Refused) return;
  decoder.decodeLayer(C_VCDBitReader(packet.subspan(decoder.headerLength())), check == RtpCheck::AfterGap);
}

// Without the small buffer, decoder and dump have the plug-in's room, enough for the largest RTP packet.
void runPackets(uint8_t mode, C_VCDBitReader& input) {
  test::Bytes buffer(mode & Mode::SmallBuffer ? 64 : Decoder::kBufferSize);
  test::Bytes scratch(32);
  C_VCDLayerDecoder_RTP rtpDecoder{C_VCDBitWriter(buffer)};
  const auto pluginDecoder = std::make_unique<Decoder>();
  C_VCDLayerDecoder& decoder =
      mode & Mode::PluginDecoder ? *pluginDecoder : static_cast<C_VCDLayerDecoder&>(rtpDecoder);
  // The plug-in's decoder has room of its own, so together with it SmallBuffer shrinks only the
  // dump's buffer.
  const size_t bufferSize = mode & Mode::PluginDecoder ? Decoder::kBufferSize : buffer.size();
  const std::unique_ptr<C_VCDDump> dump = makeDump(mode, buffer.size());
  if (mode & Mode::ExcludeTag) decoder.excludeTag(VCD_FrameInfoTag);
  if (mode & Mode::HoldFirstPacket) decoder.holdNextLayer();
  while (input.bytesLeft() >= 2) {
    const uint32_t length = input.takeU16();
    // A length that goes past the input is cut: 1300 with 5 bytes left gives a packet of 5. A
    // single byte left at the end is ignored.
    const test::Bytes packet = test::join(input.takeBytes(std::min(length, input.bytesLeft())));
    dump->processPacket(packet);
    if (mode & Mode::PluginDecoder) {
      decodeAsThePluginDoes(*pluginDecoder, packet);
    } else {
      rtpDecoder.decode(packet);
    }
    // The outcome is ignored; the search only has to get along with 32 bytes of scratch room
    // before the tags are read.
    C_VCDBitWriter writer(scratch);
    C_VCDBitReader found;
    decoder.findTag(VCD_SyncInfoTag, writer, found);
    for (; decoder.hasTag(); decoder.nextTag()) {
      if (decoder.getLength() > bufferSize) std::abort();
      test::callEveryGetter(decoder);
    }
  }
}

// High byte first: 1300, which is 0x0514, becomes 05 14. Above 65535 the upper bits are lost.
test::Bytes twoBytes(size_t value) { return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}; }

test::Bytes tagInput(uint16_t id, const test::Bytes& payload) {
  return test::join(test::Bytes{0}, twoBytes(id), payload);
}

test::Bytes packetsInput(uint8_t mode, const test::Packets& packets) {
  test::Bytes input = {static_cast<uint8_t>(Mode::Packets | mode)};
  for (const test::Bytes& packet : packets) input = test::join(input, twoBytes(packet.size()), packet);
  return input;
}

void addDumpSeeds(std::vector<test::Bytes>& inputs) {
  const test::Packets packets = test::dumpSampleStream();
  // The same stream is used twice, as packets and tag by tag, so both paths of run() get it.
  inputs.push_back(packetsInput(Mode::SynchronisedDump, packets));
  for (const test::Tag& tag : test::tagsOf(packets)) inputs.push_back(tagInput(tag.id, tag.payload));
  const test::Bytes history = test::hex("00000007 00000e10 06 03 c80501 28 1d 05 44 0096 0014 28");
  inputs.push_back(tagInput(VCD_CompressedPropertyHistoryTag, test::gzipped(history)));
  inputs.push_back(
      tagInput(VCD_VCAConfigTag, test::nestedConfiguration(test::hex("00000001 0011 0005 0100000041"), 3)));
}

}  // namespace

void run(std::span<const uint8_t> input) {
  C_VCDBitReader reader(input);
  const uint8_t mode = reader.takeU8();
  (mode & Mode::Packets ? runPackets : runTag)(mode, reader);
}

std::vector<test::Bytes> seeds() {
  std::vector<test::Bytes> inputs;
  test::StreamBuilder stream;
  stream.beginLayer(0).tag(VCD_IgnoreTag, test::Bytes(1300));
  for (const test::Tag& tag : test::sampleTags()) {
    inputs.push_back(tagInput(tag.id, tag.payload));
    stream.tag(tag.id, tag.payload);
  }
  const test::Packets frame = stream.endFrame();
  inputs.push_back(packetsInput(0, frame));
  inputs.push_back(packetsInput(Mode::PluginDecoder, frame));
  addDumpSeeds(inputs);
  // A tag cut in two, continued on its own layer and on another one.
  for (const uint8_t mode : {3, 3 | Mode::PluginDecoder}) {
    for (const char* continuation : {"80070002", "80071002"}) {
      // Each packet has 18 bytes, hence the 0012 before it: 12 of RTP header, 4 of tag header and
      // 2 of payload. The sequence numbers 0001 and 0002 are consecutive, so the second half does
      // not look like it follows a loss. Only the second packet has the marker bit.
      inputs.push_back(test::join(
          test::Bytes{mode}, test::hex("0012 80620001 00000000 ffffffff 40070002 0102 0012 80e20002 00000000 ffffffff"),
          test::hex(continuation), test::hex("0304")));
    }
  }
  return inputs;
}

}  // namespace fuzz
