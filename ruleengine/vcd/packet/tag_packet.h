#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/packet/packet.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"

// One tag, header first, ready to be merged into the stream. Its writer fills tagBuffer() and then sets m_size.
class C_VCDTagPacket : public C_VCDPacket {
 public:
  ZOR_TYPE_IDENTITY(C_VCDTagPacket, C_VCDPacket);

  virtual const uint8_t* tagData() const = 0;
  virtual uint8_t* tagBuffer() = 0;
  virtual uint32_t capacity() const = 0;

  // Header and payload.
  std::span<const uint8_t> bytes() const { return {tagData(), m_size}; }
  std::span<const uint8_t> payload() const { return {tagData() + VCDTagHeader::kSize, payloadLength()}; }
  uint32_t payloadLength() const { return m_size > VCDTagHeader::kSize ? m_size - VCDTagHeader::kSize : 0; }

  uint32_t m_timestamp = 0;  // of the frame that the tag belongs to
  uint32_t m_size = 0;       // with the header; 0 when empty
};

template <uint32_t Capacity>
class C_VCDFixedTagPacket : public C_VCDTagPacket {
 public:
  const uint8_t* tagData() const override { return m_body.data(); }
  uint8_t* tagBuffer() override { return m_body.data(); }
  uint32_t capacity() const override { return Capacity; }

 private:
  std::array<uint8_t, Capacity> m_body{};
};

using C_VCDTagPacket128 = C_VCDFixedTagPacket<128>;
using C_VCDTagPacket256 = C_VCDFixedTagPacket<256>;
using C_VCDTagPacket8192 = C_VCDFixedTagPacket<8192>;
