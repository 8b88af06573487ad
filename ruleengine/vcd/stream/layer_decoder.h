#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "ruleengine/vcd/stream/layer_decoder_base.h"

// Walks the tags of layer payloads and joins their chunks, without allocating. The reassembly buffer is the caller's
// and must outlive the decoder; it has to hold the longest tag together with the rest of the packet that ends it.
class C_VCDLayerDecoder : public C_VCDLayerDecoder_RTP_Base, public TrackedObject {
 public:
  explicit C_VCDLayerDecoder(const C_VCDBitWriter& buffer) { init(buffer); }
  C_VCDLayerDecoder(const C_VCDLayerDecoder&) = delete;
  C_VCDLayerDecoder& operator=(const C_VCDLayerDecoder&) = delete;

  // Starts over, in another buffer.
  void init(const C_VCDBitWriter& buffer);

  // Appends the reader's unread bytes and steps to the first tag, with the result of nextTag(). A discontinuity first
  // drops the bytes held and the errors. So does a full buffer, which is reported as BUFFER_LIMIT_REACHED.
  bool decodeLayer(const C_VCDBitReader& layer, bool discontinuity);
  bool hadDiscontinuity() const { return m_discontinuity; }

  // Makes the next decodeLayer() only store its bytes.
  void holdNextLayer() { m_hold = true; }
  // Tags with this id never enter the buffer. While any is excluded, a chunk that is cut by its packet's end is
  // dropped.
  void excludeTag(uint16_t id) { m_excludedTags.push_back(id); }

  // The header that nextTag() would read next.
  std::optional<VCDTagHeader> peekTagHeader() const;
  // Looks for a complete tag from the current one on, without moving. Its payload is joined in the writer's buffer,
  // which `payload` then covers. False when there is none or it does not fit.
  bool findTag(uint16_t id, C_VCDBitWriter& writer, C_VCDBitReader& payload);

  void clearErrors() { m_errors = 0; }
  uint32_t getAlgorithmId() const { return m_algorithmId; }

  void setAlgorithmId(uint32_t algorithmId) final { m_algorithmId = algorithmId; }
  bool hasTag() const final { return m_tagComplete; }
  bool nextTag() final;
  void reset() final;
  uint8_t getLayer() const final { return m_layer; }
  uint16_t getTag() const final { return m_tagId; }
  std::span<uint8_t> getPayload() const final { return m_buffer.first(m_payloadLength); }
  uint32_t getErrors() const final { return m_errors; }

 protected:
  // What getLayer() tells until the next chunk is taken. The tag being joined keeps its own layer.
  void setLayer(uint8_t layer) { m_layer = layer; }

 private:
  bool trajectoryStartsSigned() const final;

  void dropHeldBytes();
  bool store(std::span<const uint8_t> layer);
  bool append(std::span<const uint8_t> bytes);
  bool acceptChunk(const VCDTagHeader& header);

  // The buffer starts with the current tag's payload; the unread bytes lie somewhere behind it.
  std::span<uint8_t> m_buffer;
  size_t m_payloadLength = 0;
  std::span<const uint8_t> m_unread;

  uint8_t m_layer = 0;
  // The layer of the current tag, which setLayer() leaves alone: only chunks of this layer continue it.
  uint8_t m_joinedLayer = 0;
  uint16_t m_tagId = 0;
  bool m_tagComplete = false;
  bool m_hold = false;
  bool m_discontinuity = false;
  uint32_t m_errors = 0;
  uint32_t m_algorithmId = 0;
  std::vector<uint16_t> m_excludedTags;
};

// Adds what a decoder remembers of the last packet.
class VCDLayerDecoderIfc : public C_VCDLayerDecoder {
 public:
  using C_VCDLayerDecoder::C_VCDLayerDecoder;

  uint16_t getSequenceNumber() const final { return m_sequence; }
  uint32_t getTimestamp() const final { return m_timestamp; }
  bool getMarker() const final { return m_marker; }

 protected:
  uint16_t m_sequence = 0;
  uint32_t m_timestamp = 0;
  bool m_marker = false;
  bool m_sequenceSeen = false;
};

// Takes whole RTP packets. One with a cut header or a foreign payload type is refused and changes nothing; any
// sequence number but the next one is a discontinuity.
class C_VCDLayerDecoder_RTP : public VCDLayerDecoderIfc {
 public:
  using VCDLayerDecoderIfc::VCDLayerDecoderIfc;

  bool decodePacket(const C_VCDBitReader& packet) final;
};

// Takes bare layer payloads, which never signal a discontinuity.
class C_VCDLayerDecoder_VCD : public VCDLayerDecoderIfc {
 public:
  using VCDLayerDecoderIfc::VCDLayerDecoderIfc;

  bool decodePacket(const C_VCDBitReader& layer) final { return decodeLayer(layer, /*discontinuity=*/false); }
};

// Null when memory runs out.
std::unique_ptr<C_VCDLayerDecoder_RTP> createLayerDecoderRtp(const C_VCDBitWriter& buffer);
std::unique_ptr<C_VCDLayerDecoder_RTP> createLayerDecoderRtpSized(std::span<uint8_t> buffer);
