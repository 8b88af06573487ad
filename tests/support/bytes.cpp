/*
 * Converts between byte vectors and digit text; hex() and bits() both go through pack() and differ
 * in digit width and in whether they accept an unfinished byte.
 */
#include "tests/support/bytes.h"

#include <cctype>
#include <stdexcept>

namespace test {
namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

struct Packed {
  Bytes bytes;
  size_t bitCount = 0;
};

Packed pack(std::string_view digits, unsigned bitsPerDigit) {
  Packed packed;
  for (const unsigned char digit : digits) {
    if (std::isspace(digit)) continue;
    const size_t value = kDigits.find(static_cast<char>(std::tolower(digit)));
    // An unknown character gives npos, which is also too large, so one test rejects both that and
    // a digit too big for the base.
    if (value >= size_t{1} << bitsPerDigit) throw std::invalid_argument("bad digit in " + std::string(digits));
    if (packed.bitCount % 8 == 0) packed.bytes.push_back(0);
    // With 4 bits per digit, "a5" shifts 10 by 4, then 5 by 0.
    packed.bytes.back() |= value << (8 - bitsPerDigit - packed.bitCount % 8);
    packed.bitCount += bitsPerDigit;
  }
  return packed;
}

}  // namespace

Bytes hex(std::string_view digits) {
  Packed packed = pack(digits, 4);
  if (packed.bitCount % 8 != 0) throw std::invalid_argument("half a byte in " + std::string(digits));
  return std::move(packed.bytes);
}

Bytes bits(std::string_view digits) { return pack(digits, 1).bytes; }

std::string toHex(std::span<const uint8_t> bytes) {
  std::string text;
  for (const uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace test
