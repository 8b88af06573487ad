#include "platform/text/unicode.h"

#include <array>
#include <bit>
#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The first code point that needs 2, 3 and 4 bytes.
constexpr std::array<char32_t, 3> kFirstOfLength = {0x80, 0x800, kFirstPaired};

bool isSurrogate(char32_t code) { return (code & ~0x7FFU) == kHighSurrogate; }

char32_t takeCodePoint(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return code < kFirstOfLength[length - 2] || code > kLastCodePoint || isSurrogate(code) ? kReplacement : code;
}

char32_t takeCodePoint(std::u16string_view& text) {
  const char32_t first = text.front();
  text.remove_prefix(1);
  if (!isSurrogate(first)) return first;
  if (first >= kLowSurrogate || text.empty() || (text.front() & ~0x3FFU) != kLowSurrogate) return kReplacement;
  const char32_t second = text.front();
  text.remove_prefix(1);
  return kFirstPaired + ((first - kHighSurrogate) << 10 | (second - kLowSurrogate));
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t code = takeCodePoint(utf8);
    if (code < kFirstPaired) {
      units += static_cast<char16_t>(code);
    } else {
      units += static_cast<char16_t>(kHighSurrogate + ((code - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogate + (code & 0x3FF));
    }
  }
  return units;
}

std::string toUtf8(std::u16string_view utf16) {
  constexpr std::array<uint8_t, 4> kLeadBits = {0x00, 0xC0, 0xE0, 0xF0};
  std::string bytes;
  bytes.reserve(utf16.size());
  while (!utf16.empty()) {
    const char32_t code = takeCodePoint(utf16);
    int following = 0;
    for (const char32_t first : kFirstOfLength) following += code >= first;
    bytes += static_cast<char>(kLeadBits[following] | code >> (6 * following));
    while (following-- > 0) bytes += static_cast<char>(0x80 | (code >> (6 * following) & 0x3F));
  }
  return bytes;
}

}  // namespace platform
