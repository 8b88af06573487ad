#include "ruleengine/vcd/stream/packet_encoder.h"

#include "ruleengine/vcd/stream/layer_encoder_base.h"

bool C_VCDPacketEncoder::setTimestamp(uint32_t timestamp) {
  m_header.timestamp = timestamp;
  return true;
}

void C_VCDPacketEncoder::discard() { m_payload.reset(std::span(m_buffer).subspan(VCDRtpHeader::kFixedSize)); }

bool C_VCDPacketEncoder::flush(bool marker) {
  if (m_payload.bytesUsed() == 0) return true;
  ++m_header.sequence;
  m_header.marker = marker;
  putVCDRtpHeader(std::span(m_buffer).first<VCDRtpHeader::kFixedSize>(), m_header);
  if (m_sink) m_sink->sendPacket(std::span(m_buffer).first(VCDRtpHeader::kFixedSize + m_payload.bytesUsed()));
  discard();
  return true;
}

bool C_VCDPacketEncoder::sendLayer(const C_VCDLayerEncoder_RTP_Base& layer) {
  if (!m_sink) return false;
  std::span<const uint8_t> tags = layer.getWriter().written();
  if (tags.empty()) return true;
  while (!tags.empty()) {
    flush(/*marker=*/false);
    m_payload.putData(tags.first(std::min<size_t>(tags.size(), kMaxPayloadSize)));
    tags = tags.subspan(m_payload.bytesUsed());
  }
  return flush(/*marker=*/true);
}
