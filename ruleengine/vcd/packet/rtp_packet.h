#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/packet/packet.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"

// One RTP packet (RFC 3550) in a buffer of its own.
class C_RTPPacket : public C_VCDPacket {
 public:
  ZOR_TYPE_IDENTITY(C_RTPPacket, C_VCDPacket);

  static constexpr uint32_t kFixedHeaderSize = VCDRtpHeader::kFixedSize;
  static constexpr uint32_t kMaxReceivedSize = 15000;
  // The largest packet that append() builds.
  static constexpr uint32_t kMaxBuiltSize = VCDRtpHeader::kMaxSentPacketSize;
  static constexpr size_t kAlignment = 128;

  // A bare, zeroed header.
  C_RTPPacket();
  // Stays a bare header when there are more than kMaxReceivedSize bytes.
  explicit C_RTPPacket(std::span<const uint8_t> received);
  C_RTPPacket(const C_RTPPacket& other);
  C_RTPPacket& operator=(const C_RTPPacket& other);

  // False, with the packet unchanged, for more than kMaxReceivedSize bytes.
  bool setData(std::span<const uint8_t> received);
  // False, with the packet unchanged, for more than freeSpace() bytes.
  bool append(std::span<const uint8_t> more);
  uint32_t freeSpace() const { return m_length < kMaxBuiltSize ? kMaxBuiltSize - m_length : 0; }
  // Drops everything behind the fixed header, whose fields stay.
  void reset() { m_length = kFixedHeaderSize; }

  // Aligned to kAlignment wherever the object lies.
  uint8_t* data() { return m_data; }
  const uint8_t* data() const { return m_data; }
  uint32_t length() const { return m_length; }
  std::span<const uint8_t> bytes() const { return {m_data, m_length}; }

  uint8_t payloadType() const { return header().payloadType; }
  bool marker() const { return header().marker; }
  uint16_t sequenceNumber() const { return header().sequence; }
  uint32_t timestamp() const { return header().timestamp; }
  uint32_t ssrc() const;

  void setPayloadType(uint8_t type);
  void setMarker(bool marker);
  void setSequence(uint16_t sequence);
  void setTimestamp(uint32_t timestamp);
  void setSsrc(uint32_t ssrc);

  bool hasExtension() const { return header().hasExtension; }
  // Bytes of the header extension with its own header; 0 without one.
  uint32_t extensionLength() const { return headerLength() - RtpLayout::extensionOffset(m_data); }
  // What the header claims, which in a damaged packet is more than length(). The payload is empty then.
  uint32_t headerLength() const { return header().length; }
  uint32_t payloadLength() const { return static_cast<uint32_t>(payload().size()); }
  std::span<uint8_t> payload();
  std::span<const uint8_t> payload() const;

  // The wall-clock time in the header extension, in NTP form. False, with the output untouched, when there is none.
  bool extensionNtpTime(uint64_t& ntpTime) const;
  // The same in 90 kHz ticks since 2000-01-01 00:00 UTC. False also for an earlier time.
  bool extensionTime(uint64_t& ticks) const;

 private:
  // The storage holds the longest CSRC list, however short the packet is.
  VCDRtpHeader header() const { return readTrustedVCDRtpHeader(m_data); }

  uint32_t m_length = kFixedHeaderSize;
  // Aligned by hand, so that owners of packets need no over-aligned allocation.
  std::array<uint8_t, kMaxReceivedSize + kAlignment> m_storage{};
  uint8_t* m_data;
};
