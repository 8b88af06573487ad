#include "ruleengine/vcd/config/config_encoder.h"

#include <cstring>

C_VCDBitWriter C_VCAConfigEncoder_Base::beginSection(uint32_t headerRoom) {
  const C_VCDBitWriter& blob = getWriter();
  if (blob.bytesLeft() < headerRoom) return {};
  return {blob.writePointer() + headerRoom, blob.bytesLeft() - headerRoom};
}

bool C_VCAConfigEncoder::open(uint32_t algorithmId) {
  reset();
  return m_writer.putU32(algorithmId);
}

bool C_VCAConfigEncoder::writeElement(uint16_t tag, std::span<const uint8_t> prefix, std::span<const uint8_t> payload) {
  const size_t length = prefix.size() + payload.size();
  const size_t lead = (length < kLongLengthFrom ? kShortElementHeader : kLongElementHeader) + prefix.size();
  if (length >= kLongLengthMark || lead + payload.size() > m_writer.bytesLeft()) {
    m_writer.setError(BitFlag::NoSpace);
    return false;
  }
  // The payload goes first: it may lie where the end of a long header, or the prefix, belongs.
  uint8_t* place = m_writer.writePointer() + lead;
  if (!payload.empty() && payload.data() != place) std::memmove(place, payload.data(), payload.size());
  return m_writer.putU16(tag) && m_writer.putLength(length) && m_writer.putData(prefix) &&
         m_writer.skipBytes(payload.size());
}

void C_VCAConfigEncoder::seekEnd() {
  reset();
  ConfigElementCursor cursor({m_writer.data(), m_writer.size()}, true);
  while (cursor.hasElement()) cursor.next();
  m_writer.skipBytes(cursor.position());
}

std::unique_ptr<C_VCAConfigEncoder> make_VCAConfigEncoder(const C_VCDBitWriter& writer) {
  return std::make_unique<C_VCAConfigEncoder>(writer);
}
