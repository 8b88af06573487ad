#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/vcd/stream/framing/tag_header.h"

// Walks the tags of a packet's payload in place, without joining chunks:
//
//   for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next())
//
// The walk ends at the first tag that does not fit. Only a valid cursor may be asked about its tag.
class C_VCDTagCursor {
 public:
  static constexpr uint32_t kHeaderSize = VCDTagHeader::kSize;

  C_VCDTagCursor() = default;
  explicit C_VCDTagCursor(std::span<uint8_t> payload) : m_rest(payload) {}

  bool isValid() const { return m_rest.size() >= kHeaderSize && kHeaderSize + length() <= m_rest.size(); }
  void next() { m_rest = m_rest.subspan(isValid() ? kHeaderSize + length() : m_rest.size()); }

  uint8_t* position() const { return m_rest.data(); }
  uint32_t bytesLeft() const { return static_cast<uint32_t>(m_rest.size()); }

  VCDTagHeader header() const { return VCDTagHeader::load(m_rest.data()); }
  bool isContinuation() const { return header().continuation; }
  bool moreFollows() const { return header().moreFollows; }
  uint16_t tagId() const { return header().id; }
  uint8_t layer() const { return header().layer; }
  uint32_t length() const { return header().length; }
  std::span<uint8_t> payload() const { return m_rest.subspan(kHeaderSize, length()); }
  // Header and payload.
  std::span<uint8_t> bytes() const { return m_rest.first(kHeaderSize + length()); }

  void setTagId(uint16_t id) {
    VCDTagHeader renamed = header();
    renamed.id = id;
    storeBigEndian<uint32_t>(m_rest.data(), renamed.toWord());
  }

 private:
  std::span<uint8_t> m_rest;
};
