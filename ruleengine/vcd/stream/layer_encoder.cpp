/*
 * Cuts tags into chunks, either in one buffer for the whole layer or directly into RTP packets.
 * The RTP encoder takes the time at beginLayer(), sends packets without the marker as they fill
 * up, and sends the last one at endLayer().
 */
#include "ruleengine/vcd/stream/layer_encoder.h"

#include "ruleengine/vcd/stream/framing/tag_header.h"

namespace {

// A packet with less room than this is not worth another chunk.
constexpr uint32_t kMinChunkRoom = 8;

}  // namespace

bool C_VCDLayerEncoder::beginLayer(uint32_t /*timestamp*/, uint8_t layer) {
  m_layer = layer;
  m_writer.reset(m_writer.data(), m_writer.size());
  return true;
}

bool C_VCDLayerEncoder::writeTag(uint16_t id, std::span<const uint8_t> payload) {
  return kVCDTagChunks.put(m_writer, payload, [&](size_t length, bool continuation, bool moreFollows) {
    putVCDTagHeader(m_writer, id, m_layer, static_cast<uint16_t>(length), continuation, moreFollows);
  });
}

bool C_VCDLayerEncoder_RTP::beginLayer(uint32_t timestamp, uint8_t layer) {
  return C_VCDLayerEncoder::beginLayer(timestamp, layer) && m_packet.setTimestamp(timestamp);
}

bool C_VCDLayerEncoder_RTP::writeTag(uint16_t id, std::span<const uint8_t> payload) {
  C_VCDBitWriter& packet = m_packet.payload();
  // An empty payload puts no chunk and still gives true.
  for (bool continuation = false; !payload.empty(); continuation = true) {
    // Without this, the subtraction below could wrap around in a nearly full packet.
    keepTogether(kMinChunkRoom);
    const size_t length = std::min<size_t>(packet.bytesLeft() - VCDTagHeader::kSize, payload.size());
    // Must be worked out before the payload shrinks. With room for 100 bytes per packet, 250 bytes
    // give chunks of 100, 100 and 50.
    putVCDTagHeader(packet, id, layer(), static_cast<uint16_t>(length), continuation, length < payload.size());
    packet.putData(payload.first(length));
    payload = payload.subspan(length);
  }
  return true;
}

void C_VCDLayerEncoder_RTP::keepTogether(uint32_t size) {
  if (m_packet.payload().bytesLeft() < size) m_packet.flush(/*marker=*/false);
}

std::unique_ptr<C_VCDLayerEncoder_RTP> createLayerEncoderRtp(const C_VCDBitWriter& scratch) {
  return std::make_unique<C_VCDLayerEncoder_RTP>(scratch);
}
