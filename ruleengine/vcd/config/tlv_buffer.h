#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/config/element_cursor.h"

// Keeps the elements that a reader does not interpret, byte for byte, so that the next encoding can write them back.
class TLVBuffer {
 public:
  static constexpr size_t kCapacity = kConfigBlobCapacity;

  // Both give false, and change nothing, when the element does not fit.
  [[nodiscard]] bool append(uint16_t tag, std::span<const uint8_t> payload);
  // Takes the element that the bytes start with, as the decoder's getElement() gives it. A cut one is refused.
  [[nodiscard]] bool appendElement(std::span<const uint8_t> element);

  void clear() { m_used = 0; }

  // The elements with their headers, ready for the encoder's writeRaw().
  std::span<const uint8_t> data() const { return std::span(m_data).first(m_used); }

  bool operator==(const TLVBuffer& other) const;

 private:
  size_t m_used = 0;
  std::array<uint8_t, kCapacity> m_data{};
};
