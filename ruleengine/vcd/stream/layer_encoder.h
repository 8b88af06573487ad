#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/vcd/stream/layer_encoder_base.h"
#include "ruleengine/vcd/stream/packet_encoder.h"

// Collects a frame's tags in the buffer of the given writer, which must outlive it. getWriter() has them until the next
// beginLayer(); C_VCDPacketEncoder::sendLayer() makes packets of them.
class C_VCDLayerEncoder : public C_VCDLayerEncoder_RTP_Base, public TrackedObject {
 public:
  explicit C_VCDLayerEncoder(const C_VCDBitWriter& writer) : m_writer(writer) {}

  // A bare layer has no place for the time stamp.
  bool beginLayer(uint32_t timestamp, uint8_t layer) override;
  bool endLayer() override { return true; }
  bool writeTag(uint16_t id, std::span<const uint8_t> payload) override;
  C_VCDBitWriter getWriter() const final { return m_writer; }

 protected:
  uint8_t layer() const { return m_layer; }

 private:
  uint8_t m_layer = 0;
  C_VCDBitWriter m_writer;
};

// Sends RTP packets while the tags are written, and the last one, with the marker, at endLayer(). The buffer is only
// scratch: it must hold the longest payload and four bytes.
class C_VCDLayerEncoder_RTP final : public C_VCDLayerEncoder {
 public:
  using C_VCDLayerEncoder::C_VCDLayerEncoder;

  // As in C_VCDPacketEncoder.
  void setPacketSink(VCDPacketSinkIfc* sink) { m_packet.setSink(sink); }
  void setSequenceNumber(uint16_t sequence) { m_packet.setSequenceNumber(sequence); }
  uint16_t getSequenceNumber() const { return m_packet.getSequenceNumber(); }
  // Drops the packet being filled.
  void resetPacket() { m_packet.discard(); }

  bool beginLayer(uint32_t timestamp, uint8_t layer) override;
  bool endLayer() override { return m_packet.flush(/*marker=*/true); }
  bool writeTag(uint16_t id, std::span<const uint8_t> payload) override;

 private:
  void keepTogether(uint32_t size) override;

  C_VCDPacketEncoder m_packet;
};

// Null when memory runs out.
std::unique_ptr<C_VCDLayerEncoder_RTP> createLayerEncoderRtp(const C_VCDBitWriter& scratch);
