#include "ruleengine/vcd/config/element_cursor.h"

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/log.h"

namespace {

constexpr size_t kTagSize = 2;
constexpr uint8_t kLongFormBit = 0x80;

}  // namespace

ConfigElementCursor::ConfigElementCursor(std::span<const uint8_t> blob, bool withHeader)
    : m_blob(blob), m_headerLength(withHeader ? kConfigIdSize : 0) {
  begin();
}

void ConfigElementCursor::begin() {
  m_position = m_headerLength != 0 && leadingWord() == 0 ? m_blob.size() : m_headerLength;
}

void ConfigElementCursor::next() {
  if (hasElement()) m_position += size_t{headerSize()} + length();
}

uint32_t ConfigElementCursor::leadingWord() const { return m_headerLength != 0 ? C_VCDBitReader(m_blob).takeU32() : 0; }

uint16_t ConfigElementCursor::tag() const { return C_VCDBitReader(m_blob.subspan(m_position)).takeU16(); }

uint32_t ConfigElementCursor::headerSize() const {
  const bool isShort = bytesLeft() > kTagSize && (m_blob[m_position + kTagSize] & kLongFormBit) == 0;
  return isShort ? kShortElementHeader : kLongElementHeader;
}

uint32_t ConfigElementCursor::length() const {
  uint32_t length = 0;
  if (headerFits()) C_VCDBitReader(m_blob.subspan(m_position + kTagSize)).readLength(length);
  return length;
}

bool ConfigElementCursor::hasElement() const {
  return headerFits() && !atEndElement() && length() <= bytesLeft() - headerSize();
}

bool ConfigElementCursor::atEnd() const {
  return m_headerLength <= m_blob.size() && (bytesLeft() == 0 || atEndElement());
}

std::optional<ConfigBlobExtent> measureConfigBlob(std::span<const uint8_t> blob, bool withHeader) {
  if (withHeader && blob.size() < kConfigIdSize) {
    if (vcaLogEnabled()) vcaLog("Config header exceeds buffer size\n");
    return std::nullopt;
  }
  ConfigElementCursor cursor(blob, withHeader);
  const size_t start = cursor.position();
  while (cursor.hasElement()) cursor.next();
  const size_t elements = cursor.position() - start;
  if (cursor.atEnd()) {
    // Either the end element stands here, or there is no byte left.
    const uint32_t endElement = cursor.position() < blob.size() ? cursor.headerSize() : kShortElementHeader;
    if (elements + endElement <= INT32_MAX) return ConfigBlobExtent{static_cast<uint32_t>(elements), endElement};
  }
  if (vcaLogEnabled())
    vcaLog("Length %u exceeds buffer size\n", static_cast<uint32_t>(elements + cursor.headerSize() + cursor.length()));
  return std::nullopt;
}

int32_t validateConfigBlob(std::span<const uint8_t> blob, bool withHeader) {
  const std::optional<ConfigBlobExtent> extent = measureConfigBlob(blob, withHeader);
  return extent ? static_cast<int32_t>(extent->total()) : -1;
}
