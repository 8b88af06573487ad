#pragma once

#include <cstdint>

// The two bytes in front of every chunk of an object's property. Long properties are split like long tags.
struct VCDPropertyHeader {
  static constexpr uint32_t kSize = 2;
  static constexpr uint32_t kMaxLength = 0x3F;

  uint8_t id = 0;  // a VCDObjectTag
  bool continuation = false;
  bool moreFollows = false;
  uint8_t length = 0;  // 6 bits

  static constexpr VCDPropertyHeader fromWord(uint16_t word) {
    return {static_cast<uint8_t>(word >> 8), (word & 0x80) != 0, (word & 0x40) != 0,
            static_cast<uint8_t>(word & kMaxLength)};
  }
  constexpr uint16_t toWord() const {
    return static_cast<uint16_t>(id << 8 | int{continuation} << 7 | int{moreFollows} << 6 | (length & kMaxLength));
  }
};
