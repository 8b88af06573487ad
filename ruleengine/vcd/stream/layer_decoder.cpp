/*
 * Turns packets into complete tags inside one buffer that the caller lends. decodePacket() checks
 * the RTP header and sequence number, decodeLayer() stores the payload behind the bytes still
 * held, and nextTag() joins chunks at the front of the buffer. m_payloadLength counts the joined
 * bytes there, and m_unread covers the chunks not yet taken. A tag left unfinished by one packet
 * grows with the next one in order.
 */
#include "ruleengine/vcd/stream/layer_decoder.h"

#include <algorithm>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"

namespace {

// The upper half of the ids of the algorithm whose trajectories start with an unsigned center.
constexpr uint32_t kUnsignedTrajectoryFamily = 7;

// The ranges may overlap.
void moveBytes(std::span<const uint8_t> bytes, uint8_t* destination) {
  if (!bytes.empty()) std::memmove(destination, bytes.data(), bytes.size());
}

}  // namespace

void C_VCDLayerDecoder::init(const C_VCDBitWriter& buffer) {
  m_buffer = {buffer.data(), buffer.size()};
  m_algorithmId = 0;
  reset();
}

void C_VCDLayerDecoder::reset() {
  dropHeldBytes();
  m_errors = 0;
  m_excludedTags.clear();
}

void C_VCDLayerDecoder::dropHeldBytes() {
  m_payloadLength = 0;
  m_unread = m_buffer.first(0);
  m_tagComplete = false;
}

bool C_VCDLayerDecoder::decodeLayer(const C_VCDBitReader& layer, bool discontinuity) {
  m_discontinuity = discontinuity;
  if (discontinuity) {
    dropHeldBytes();
    m_errors = 0;
  }
  // A hold is used up by one successful store. The current tag then stays current and the new
  // chunks wait in m_unread.
  if (store(layer.remaining())) return std::exchange(m_hold, false) || nextTag();

  dropHeldBytes();
  // The packet may fit alone, so it gets one retry with nothing held. The error bit is set last
  // because the inner call clears m_errors.
  const bool recovered = !discontinuity && decodeLayer(layer, /*discontinuity=*/true);
  m_errors |= BUFFER_LIMIT_REACHED;
  return recovered;
}

bool C_VCDLayerDecoder::store(std::span<const uint8_t> layer) {
  // Closes the gap left by taken chunks, so that all free room is at the end. With 100 payload and
  // 20 unread bytes in a buffer of 1000, append() finds 880 free.
  moveBytes(m_unread, m_buffer.data() + m_payloadLength);
  m_unread = m_buffer.subspan(m_payloadLength, m_unread.size());

  if (m_excludedTags.empty()) {
    if (append(layer)) return true;
    vcaLogString("Buffer limit reached\n");
    return false;
  }
  while (const std::optional<VCDTagChunk> chunk = takeVCDTagChunk(layer)) {
    const VCDTagHeader& header = chunk->header;
    if (std::ranges::count(m_excludedTags, header.id) > 0 || append(chunk->bytes)) continue;
    vcaLog("Buffer limit reached for [tag %u , bytes %u]\n", header.id, header.length);
    return false;
  }
  return true;
}

bool C_VCDLayerDecoder::append(std::span<const uint8_t> bytes) {
  const std::span<uint8_t> room = m_buffer.subspan(m_payloadLength + m_unread.size());
  if (bytes.size() > room.size()) return false;
  moveBytes(bytes, room.data());
  m_unread = {m_unread.data(), m_unread.size() + bytes.size()};
  return true;
}

bool C_VCDLayerDecoder::nextTag() {
  // Only a complete tag is given up; the length of an unfinished one stays, so that its next chunk
  // lands behind it.
  if (std::exchange(m_tagComplete, false)) m_payloadLength = 0;
  bool tookChunk = false;
  while (!m_tagComplete) {
    const std::optional<VCDTagChunk> chunk = takeVCDTagChunk(m_unread);
    if (!chunk) break;
    if (!acceptChunk(chunk->header)) continue;
    // The target never starts beyond the chunk's own payload, so the move cannot touch chunks
    // still unread. Chunks of 100 and 50 bytes become 150 adjacent bytes.
    moveBytes(chunk->payload(), m_buffer.data() + m_payloadLength);
    m_payloadLength += chunk->header.length;
    m_tagComplete = !chunk->header.moreFollows;
    tookChunk = true;
  }
  return tookChunk;
}

// Whether the chunk starts a tag or continues the one being joined. A tag that it breaks off is dropped.
bool C_VCDLayerDecoder::acceptChunk(const VCDTagHeader& header) {
  const bool joining = m_payloadLength > 0;
  if (header.continuation && joining && header.id == m_tagId && header.layer == m_joinedLayer) {
    m_layer = m_joinedLayer;
    return true;
  }
  // Covers a continuation that fits nothing and a new tag that cuts off an unfinished one. Only
  // the latter is taken up.
  if (header.continuation || joining) m_errors |= CONTINUATION_ERROR;
  m_payloadLength = 0;
  if (header.continuation) return false;
  m_tagId = header.id;
  m_layer = m_joinedLayer = header.layer;
  return true;
}

std::optional<VCDTagHeader> C_VCDLayerDecoder::peekTagHeader() const {
  C_VCDBitReader reader(m_unread);
  VCDTagHeader header;
  return readVCDTagHeader(reader, header) ? std::optional(header) : std::nullopt;
}

bool C_VCDLayerDecoder::findTag(uint16_t id, C_VCDBitWriter& writer, C_VCDBitReader& payload) {
  const auto startOver = [&] { writer.reset(writer.data(), writer.size()); };
  startOver();
  bool joining = m_tagId == id && (m_tagComplete || m_payloadLength > 0);
  bool found = joining && m_tagComplete;
  uint8_t layer = m_joinedLayer;
  if (joining) writer.putData(getPayload());

  for (std::span<const uint8_t> ahead = m_unread; !found;) {
    const std::optional<VCDTagChunk> chunk = takeVCDTagChunk(ahead);
    if (!chunk) return false;
    const VCDTagHeader& header = chunk->header;
    // The chain broke: the partial copy is dropped, yet the same chunk may start a new tag below.
    if (joining && !(header.continuation && header.id == id && header.layer == layer)) {
      m_errors |= CONTINUATION_ERROR;
      joining = false;
      startOver();
    }
    if (!joining && (header.continuation || header.id != id)) continue;
    writer.putData(chunk->payload());
    joining = true;
    layer = header.layer;
    found = !header.moreFollows;
  }
  if (writer.hasError()) return false;
  payload.reset(writer.written());
  return true;
}

// An id of 0x00070001 shifts to 7 and gives false; the initial id 0 gives true.
bool C_VCDLayerDecoder::trajectoryStartsSigned() const { return m_algorithmId >> 16 != kUnsignedTrajectoryFamily; }

bool C_VCDLayerDecoder_RTP::decodePacket(const C_VCDBitReader& packet) {
  const std::span<const uint8_t> bytes = packet.remaining();
  const std::optional<VCDRtpHeader> header = readVCDRtpHeader(bytes);
  if (!header) return false;
  // Gets a bare pointer without a length, so the header check has to come first.
  if (!carriesVCDMetadata(bytes.data())) {
    vcaLog("Unknown payload type %u\n", header->payloadType);
    return false;
  }
  // The cast lets 65535 be followed by 0. A repeated packet counts as a discontinuity too.
  const bool inOrder = header->sequence == static_cast<uint16_t>(m_sequence + 1);
  if (m_sequenceSeen && !inOrder) vcaLog("Sequence Number jum %u <- %u\n", header->sequence, m_sequence);
  m_sequence = header->sequence;
  m_timestamp = header->timestamp;
  m_marker = header->marker;
  m_sequenceSeen = true;
  return decodeLayer(C_VCDBitReader(bytes.subspan(header->length)), !inOrder);
}

std::unique_ptr<C_VCDLayerDecoder_RTP> createLayerDecoderRtp(const C_VCDBitWriter& buffer) {
  return std::make_unique<C_VCDLayerDecoder_RTP>(buffer);
}

// The temporary writer may vanish, since init() keeps just its address and size; the bytes
// themselves must stay.
std::unique_ptr<C_VCDLayerDecoder_RTP> createLayerDecoderRtpSized(std::span<uint8_t> buffer) {
  return createLayerDecoderRtp(C_VCDBitWriter(buffer));
}
