#include "ruleengine/vcd/stream/object_decoder.h"

#include "ruleengine/vcd/stream/framing/property_header.h"

void C_VCDObjectDecoder::startRecord(std::span<uint8_t> record) {
  m_record = record;
  m_reader.reset(record);
  m_property = {};
  m_propertyComplete = false;
  m_errors = 0;
  m_flags = 0;
  m_extraValue = 0;
  m_objectId = m_reader.takeU32();
}

bool C_VCDObjectDecoder::beginObject(std::span<uint8_t> record) {
  startRecord(record);
  m_flags = m_reader.takeU8();
  if (VCDObjectFlag::isIdle(m_flags)) m_extraValue = m_reader.takeU32();
  return m_reader.isOk() && nextProperty();
}

bool C_VCDObjectDecoder::nextProperty() {
  m_propertyComplete = false;
  for (bool first = true; !m_propertyComplete; first = false) {
    if (m_reader.bytesLeft() < VCDPropertyHeader::kSize) return fail(INCOMPLETE_INPUT);
    const VCDPropertyHeader header = VCDPropertyHeader::fromWord(m_reader.takeU16());
    if (header.length > m_reader.bytesLeft()) return fail(INCOMPLETE_INPUT);
    if (header.continuation == first || (!first && header.id != m_propertyId)) return fail(CONTINUATION_ERROR);

    const std::span<uint8_t> chunk = m_record.subspan(m_reader.bytePosition(), header.length);
    if (first) {
      m_propertyId = header.id;
      m_property = chunk;
    } else {
      std::memmove(m_property.data() + m_property.size(), chunk.data(), chunk.size());
      m_property = {m_property.data(), m_property.size() + chunk.size()};
    }
    m_reader.skipBytes(header.length);
    m_propertyComplete = !header.moreFollows;
  }
  return true;
}

bool C_VCDObjectDecoder::fail(VCDStreamError error) {
  m_errors |= error;
  return false;
}

bool C_VCDObjectExtensionDecoder::beginObject(std::span<uint8_t> record) {
  startRecord(record);
  m_extension = {m_reader.takeU8(), m_reader.takeU8()};
  return m_reader.isOk() && nextProperty();
}

bool C_VCDFaceObjectDecoder::beginObject(std::span<uint8_t> record) {
  const auto takeCoordinate = [this] { return static_cast<int16_t>(m_reader.takeU16()); };
  startRecord(record);
  m_flags = m_reader.takeU8();
  m_header.info = m_reader.takeU16();
  m_header.box = {takeCoordinate(), takeCoordinate(), takeCoordinate(), takeCoordinate()};
  m_header.score = m_reader.takeU16();
  m_header.certainty = m_reader.takeU16();
  m_header.objectId = m_flags & VCDFaceHeader::kHasObjectId ? m_reader.takeU32() : 0;
  if (m_reader.hasError()) return false;
  nextProperty();
  return true;
}

std::unique_ptr<C_VCDObjectDecoder> createObjectDecoder() { return std::make_unique<C_VCDObjectDecoder>(); }

std::unique_ptr<C_VCDObjectExtensionDecoder> createObjectExtensionDecoder() {
  return std::make_unique<C_VCDObjectExtensionDecoder>();
}
