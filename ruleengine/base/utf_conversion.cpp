#include "ruleengine/base/utf_conversion.h"

#include <bit>

#include "ruleengine/base/byte_order.h"

namespace {

constexpr int kLongestSequence = 6;

char16_t fromNetworkOrder(char16_t unit) {
  return loadBigEndian<uint16_t>(std::bit_cast<std::array<uint8_t, 2>>(unit).data());
}

}  // namespace

Utf8Unit::Utf8Unit(char16_t unit) {
  const auto put = [this](int byte) { m_bytes[m_count++] = static_cast<char>(byte); };
  if (unit < 0x80) {
    put(unit);
    return;
  }
  if (unit < 0x800) {
    put(0xC0 | unit >> 6);
  } else {
    put(0xE0 | unit >> 12);
    put(0x80 | (unit >> 6 & 0x3F));
  }
  put(0x80 | (unit & 0x3F));
}

void utf8ToUtf16(std::string_view text, std::span<char16_t> out) {
  if (out.empty()) return;
  text = text.substr(0, text.find('\0'));
  size_t count = 0;
  for (size_t at = 0; at < text.size() && count + 1 < out.size();) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    const int leadingOnes = std::countl_one(lead);
    if (leadingOnes == 1 || leadingOnes > kLongestSequence) continue;

    const size_t following = leadingOnes == 0 ? 0 : leadingOnes - 1;
    if (following > text.size() - at) break;
    uint32_t code = lead & (0x7F >> leadingOnes);
    for (const char byte : text.substr(at, following)) code = code << 6 | (byte & 0x3F);
    at += following;
    out[count++] = static_cast<char16_t>(code);
  }
  out[count] = 0;
}

size_t utf16ToUtf8(std::span<char> out, const char16_t* units, bool networkOrder) {
  constexpr size_t kRoomForUnitAndTerminator = 4;
  if (out.empty() || !units) return 0;
  size_t count = 0;
  for (; *units != 0 && out.size() - count >= kRoomForUnitAndTerminator; ++units) {
    const Utf8Unit encoded(networkOrder ? fromNetworkOrder(*units) : *units);
    for (const char byte : encoded.bytes()) out[count++] = byte;
  }
  out[count] = '\0';
  return count;
}
