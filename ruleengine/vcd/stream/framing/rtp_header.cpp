/*
 * Reads and writes the RTP header fields that the metadata stream uses; the checked reader proves
 * the length in two steps and leaves the parsing to the unchecked one.
 */
#include "ruleengine/vcd/stream/framing/rtp_header.h"

#include "ruleengine/base/byte_order.h"

namespace {

using namespace RtpLayout;

constexpr uint8_t kVersion2 = 0x80;
constexpr uint32_t kSsrc = 0xFFFFFFFF;

uint8_t payloadType(const uint8_t* packet) { return packet[1] & kPayloadTypeMask; }
bool hasExtension(const uint8_t* packet) { return (packet[0] & kExtensionBit) != 0; }

// Without the words of the extension, whose number is the last field of this much.
uint32_t lengthBeforeExtensionWords(const uint8_t* packet) {
  return extensionOffset(packet) + (hasExtension(packet) ? kWordSize : 0);
}

}  // namespace

bool carriesVCDMetadata(const uint8_t* packet) {
  return payloadType(packet) >= VCDRtpHeader::kFirstPayloadType &&
         payloadType(packet) <= VCDRtpHeader::kLastPayloadType;
}

std::optional<VCDRtpHeader> readVCDRtpHeader(std::span<const uint8_t> packet) {
  // The length depends on the first byte, hence the test for an empty packet. The extension's word
  // count may be read only after this check, and the full length is known only after that.
  if (packet.empty() || packet.size() < lengthBeforeExtensionWords(packet.data())) return std::nullopt;
  const VCDRtpHeader header = readTrustedVCDRtpHeader(packet.data());
  if (packet.size() < header.length) return std::nullopt;
  return header;
}

VCDRtpHeader readTrustedVCDRtpHeader(const uint8_t* packet) {
  VCDRtpHeader header;
  header.marker = (packet[1] & kMarkerBit) != 0;
  header.payloadType = payloadType(packet);
  header.sequence = loadBigEndian<uint16_t>(packet + kSequenceOffset);
  header.timestamp = loadBigEndian<uint32_t>(packet + kTimestampOffset);
  header.hasExtension = hasExtension(packet);
  header.length = lengthBeforeExtensionWords(packet);
  // The word count is in the last two bytes counted so far. Without CSRC entries, an extension of
  // 3 words gives 16, then 16 + 12 = 28.
  if (header.hasExtension) header.length += kWordSize * loadBigEndian<uint16_t>(packet + header.length - 2);
  return header;
}

void putVCDRtpHeader(std::span<uint8_t, VCDRtpHeader::kFixedSize> bytes, const VCDRtpHeader& header) {
  bytes[0] = kVersion2;
  // The payload type is not masked, so a value above 127 would set the marker bit.
  bytes[1] = (header.marker ? kMarkerBit : 0) | header.payloadType;
  storeBigEndian<uint16_t>(&bytes[kSequenceOffset], header.sequence);
  storeBigEndian<uint32_t>(&bytes[kTimestampOffset], header.timestamp);
  storeBigEndian<uint32_t>(&bytes[kSsrcOffset], kSsrc);
}
