#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Bit sets as configurations store them: bit 0 is the most significant bit of the first byte or word.

constexpr uint8_t byteMask(size_t bit) { return 0x80 >> bit % 8; }
constexpr bool testBit(std::span<const uint8_t> bytes, size_t bit) { return (bytes[bit / 8] & byteMask(bit)) != 0; }

// These two give the bit's shift inside its byte.
constexpr uint32_t setBit(std::span<uint8_t> bytes, size_t bit) {
  bytes[bit / 8] |= byteMask(bit);
  return 7 - bit % 8;
}
constexpr uint32_t clearBit(std::span<uint8_t> bytes, size_t bit) {
  bytes[bit / 8] &= ~byteMask(bit);
  return 7 - bit % 8;
}
constexpr void assignBit(std::span<uint8_t> bytes, size_t bit, bool value) {
  value ? setBit(bytes, bit) : clearBit(bytes, bit);
}

constexpr uint32_t wordMask(size_t bit) { return 0x80000000 >> bit % 32; }
constexpr bool testWordBit(std::span<const uint32_t> words, size_t bit) {
  return (words[bit / 32] & wordMask(bit)) != 0;
}
constexpr void setWordBit(std::span<uint32_t> words, size_t bit, bool value = true) {
  uint32_t& word = words[bit / 32];
  word = value ? word | wordMask(bit) : word & ~wordMask(bit);
}

// A single byte of flags counts the other way round: bit 0 is its least significant.
constexpr bool testFlagBit(uint8_t flags, uint32_t bit) { return (flags >> bit & 1) != 0; }
constexpr void assignFlagBit(uint8_t& flags, uint32_t bit, bool value) { assignBit({&flags, 1}, 7 - bit, value); }
