#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"

class C_VCDLayerEncoder_RTP_Base;

class VCDPacketSinkIfc {
 public:
  virtual ~VCDPacketSinkIfc() = default;

  // A whole RTP packet, valid only during the call.
  virtual void sendPacket(std::span<const uint8_t> packet) = 0;
};

class C_VCDPacketEncoder_Base {
 public:
  virtual ~C_VCDPacketEncoder_Base() = default;

  // For every packet from the one being filled on. Always true.
  virtual bool setTimestamp(uint32_t timestamp) = 0;
  // Sends the packet being filled, unless it is empty. The marker ends a frame.
  virtual bool flush(bool marker) = 0;
};

// Fills one RTP packet at a time. Not thread-safe.
class C_VCDPacketEncoder final : public C_VCDPacketEncoder_Base, public TrackedObject {
 public:
  static constexpr uint32_t kMaxPayloadSize = VCDRtpHeader::kMaxSentPacketSize - VCDRtpHeader::kFixedSize;

  C_VCDPacketEncoder() { discard(); }
  C_VCDPacketEncoder(const C_VCDPacketEncoder&) = delete;
  C_VCDPacketEncoder& operator=(const C_VCDPacketEncoder&) = delete;

  // The sink must outlive its use. Without one, packets are numbered and dropped.
  void setSink(VCDPacketSinkIfc* sink) { m_sink = sink; }

  // Of the packet sent last, so the first packet of a new encoder carries 1.
  void setSequenceNumber(uint16_t sequence) { m_header.sequence = sequence; }
  uint16_t getSequenceNumber() const { return m_header.sequence; }

  bool setTimestamp(uint32_t timestamp) override;
  bool flush(bool marker) override;

  // The payload of the packet being filled.
  C_VCDBitWriter& payload() { return m_payload; }
  void discard();

  // Sends the tags that the encoder has collected in its own buffer as one frame. They are cut wherever a packet is
  // full, without regard to their chunks. False without a sink.
  bool sendLayer(const C_VCDLayerEncoder_RTP_Base& layer);

 private:
  std::array<uint8_t, VCDRtpHeader::kMaxSentPacketSize> m_buffer{};
  C_VCDBitWriter m_payload;
  VCDRtpHeader m_header;
  VCDPacketSinkIfc* m_sink = nullptr;
};
