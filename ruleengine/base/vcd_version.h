#pragma once

#include <cstdint>

// The version word that configurations and streams carry.
class C_VCDVersion {
 public:
  constexpr C_VCDVersion() = default;
  constexpr explicit C_VCDVersion(uint32_t word) : m_word(word) {}

  constexpr uint32_t value() const { return m_word; }

  // The parts stay at their place in the word.
  static constexpr uint32_t upperPart(uint32_t word) { return word & 0xFFFF0000; }
  constexpr uint32_t upperPart() const { return upperPart(m_word); }
  constexpr uint32_t middleByte() const { return m_word & 0xFF00; }
  constexpr uint32_t lowByte() const { return m_word & 0xFF; }

  // The middle byte has no say in compatibility.
  constexpr bool isCompatible(C_VCDVersion required) const {
    return upperPart() == required.upperPart() && lowByte() >= required.lowByte();
  }

  constexpr bool operator==(const C_VCDVersion&) const = default;

 private:
  uint32_t m_word = 0;
};
