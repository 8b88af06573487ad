#include "ruleengine/vcd/config/tlv_buffer.h"

#include <algorithm>

#include "ruleengine/base/bit_writer.h"

bool TLVBuffer::append(uint16_t tag, std::span<const uint8_t> payload) {
  static_assert(kCapacity < kLongLengthFrom, "whatever fits has a short header");
  if (kShortElementHeader + payload.size() > kCapacity - m_used) return false;
  C_VCDBitWriter writer(m_data.data() + m_used, kCapacity - m_used);
  writer.putU16(tag);
  writer.putU16(payload.size());
  writer.putData(payload);
  m_used += writer.bytesUsed();
  return true;
}

bool TLVBuffer::appendElement(std::span<const uint8_t> element) {
  ConfigElementCursor cursor(element, false);
  cursor.next();
  const size_t size = cursor.position();
  if (size == 0 || size > kCapacity - m_used) return false;
  std::copy_n(element.begin(), size, m_data.begin() + m_used);
  m_used += size;
  return true;
}

bool TLVBuffer::operator==(const TLVBuffer& other) const { return std::ranges::equal(data(), other.data()); }
