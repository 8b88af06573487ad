#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What the metadata stream uses of an RTP header (RFC 3550). The payload behind it is a run of tags.
struct VCDRtpHeader {
  static constexpr uint32_t kFixedSize = 12;
  static constexpr uint32_t kMaxSentPacketSize = 1436;
  static constexpr uint8_t kFirstPayloadType = 98;
  static constexpr uint8_t kLastPayloadType = 102;

  bool marker = false;  // the last packet of a frame
  uint8_t payloadType = kFirstPayloadType;
  uint16_t sequence = 0;
  uint32_t timestamp = 0;  // 90 kHz
  bool hasExtension = false;
  uint32_t length = kFixedSize;  // with the CSRC list and the extension
};

// Where the fields lie in a packet.
namespace RtpLayout {
inline constexpr uint8_t kExtensionBit = 0x10;  // in the first byte, like the next
inline constexpr uint8_t kCsrcCountMask = 0x0F;
inline constexpr uint8_t kMarkerBit = 0x80;  // in the second byte, like the next
inline constexpr uint8_t kPayloadTypeMask = 0x7F;
inline constexpr uint32_t kSequenceOffset = 2;
inline constexpr uint32_t kTimestampOffset = 4;
inline constexpr uint32_t kSsrcOffset = 8;
inline constexpr uint32_t kWordSize = 4;

// Behind the CSRC list. An extension is a 16-bit profile, a 16-bit count of words, and those words.
inline uint32_t extensionOffset(const uint8_t* packet) {
  return VCDRtpHeader::kFixedSize + kWordSize * (packet[0] & kCsrcCountMask);
}
}  // namespace RtpLayout

// Looks only at the payload type, in the second byte.
bool carriesVCDMetadata(const uint8_t* packet);

// Nothing when the packet ends inside its header.
std::optional<VCDRtpHeader> readVCDRtpHeader(std::span<const uint8_t> packet);

// For a packet of unknown size: the caller vouches that the whole header is there.
VCDRtpHeader readTrustedVCDRtpHeader(const uint8_t* packet);

// Version 2, without CSRC list and extension, and with the SSRC of all ones.
void putVCDRtpHeader(std::span<uint8_t, VCDRtpHeader::kFixedSize> bytes, const VCDRtpHeader& header);
