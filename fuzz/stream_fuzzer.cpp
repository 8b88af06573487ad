#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "tests/support/stream_samples.h"

// An input is a byte of Mode bits, then either one tag (its id in two bytes, and its payload) or RTP packets, each
// behind its length in two bytes.
namespace fuzz {
namespace {

namespace Mode {
constexpr uint8_t Packets = 1;
constexpr uint8_t SmallBuffer = 2;
constexpr uint8_t ExcludeTag = 4;
constexpr uint8_t HoldFirstPacket = 8;
constexpr uint8_t UnsignedTrajectories = 16;
}  // namespace Mode

// Offers one tag whose payload is a heap block of its own, so that reading a single byte beyond it is noticed.
class SingleTag : public C_VCDLayerDecoder_RTP_Base {
 public:
  SingleTag(uint16_t id, std::span<uint8_t> payload, bool startsSigned)
      : m_id(id), m_payload(payload), m_startsSigned(startsSigned) {}

  bool decodePacket(const C_VCDBitReader&) override { return false; }
  uint16_t getSequenceNumber() const override { return 0; }
  uint32_t getTimestamp() const override { return 0; }
  bool getMarker() const override { return false; }
  void setAlgorithmId(uint32_t) override {}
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

void runTag(uint8_t mode, C_VCDBitReader& input) {
  const uint16_t id = input.takeU16();
  test::Bytes payload = test::join(input.remaining());
  SingleTag tag(id, payload, !(mode & Mode::UnsignedTrajectories));
  test::callEveryGetter(tag);
}

void runPackets(uint8_t mode, C_VCDBitReader& input) {
  test::Bytes buffer(mode & Mode::SmallBuffer ? 64 : 4096);
  test::Bytes scratch(32);
  C_VCDLayerDecoder_RTP decoder{C_VCDBitWriter(buffer)};
  if (mode & Mode::ExcludeTag) decoder.excludeTag(VCD_FrameInfoTag);
  if (mode & Mode::HoldFirstPacket) decoder.holdNextLayer();
  while (input.bytesLeft() >= 2) {
    const uint32_t length = input.takeU16();
    const test::Bytes packet = test::join(input.takeBytes(std::min(length, input.bytesLeft())));
    decoder.decode(packet);
    C_VCDBitWriter writer(scratch);
    C_VCDBitReader found;
    decoder.findTag(VCD_SyncInfoTag, writer, found);
    for (; decoder.hasTag(); decoder.nextTag()) {
      if (decoder.getLength() > buffer.size()) std::abort();
      test::callEveryGetter(decoder);
    }
  }
}

test::Bytes twoBytes(size_t value) { return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}; }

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
    inputs.push_back(test::join(test::Bytes{0}, twoBytes(tag.id), tag.payload));
    stream.tag(tag.id, tag.payload);
  }
  test::Bytes packets = {Mode::Packets};
  for (const test::Bytes& packet : stream.endFrame()) packets = test::join(packets, twoBytes(packet.size()), packet);
  inputs.push_back(packets);
  inputs.push_back(
      test::hex("03 0012 80620001 00000000 ffffffff 40070002 0102 0012 80e20002 00000000 ffffffff 80070002 0304"));
  return inputs;
}

}  // namespace fuzz
