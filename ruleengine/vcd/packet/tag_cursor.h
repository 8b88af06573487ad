#pragma once

#include <cstdint>
#include <span>

// Walks the tags of a packet's payload in place, without joining chunks:
//
//   for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next())
//
// The walk ends at the first tag that does not fit. Only a valid cursor may be asked about its tag.
class C_VCDTagCursor {
 public:
  static constexpr uint32_t kHeaderSize = 4;

  C_VCDTagCursor() = default;
  explicit C_VCDTagCursor(std::span<uint8_t> payload) : m_rest(payload) {}

  bool isValid() const { return m_rest.size() >= kHeaderSize && kHeaderSize + length() <= m_rest.size(); }
  void next() { m_rest = m_rest.subspan(isValid() ? kHeaderSize + length() : m_rest.size()); }

  uint8_t* position() const { return m_rest.data(); }
  uint32_t bytesLeft() const { return static_cast<uint32_t>(m_rest.size()); }

  bool isContinuation() const { return m_rest[0] & 0x80; }
  bool moreFollows() const { return m_rest[0] & 0x40; }
  uint16_t tagId() const { return static_cast<uint16_t>((m_rest[0] & 0x3F) << 8 | m_rest[1]); }
  uint8_t layer() const { return m_rest[2] >> 4; }
  uint32_t length() const { return (m_rest[2] & 0x0Fu) << 8 | m_rest[3]; }
  std::span<uint8_t> payload() const { return m_rest.subspan(kHeaderSize, length()); }
  // Header and payload.
  std::span<uint8_t> bytes() const { return m_rest.first(kHeaderSize + length()); }

  void setTagId(uint16_t id) {
    m_rest[0] = static_cast<uint8_t>((m_rest[0] & 0xC0) | (id >> 8 & 0x3F));
    m_rest[1] = static_cast<uint8_t>(id);
  }

 private:
  std::span<uint8_t> m_rest;
};
