#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Conversions into fixed buffers that know only the 16-bit range: surrogates are never paired, because peers read and
// write them one by one. platform/text/unicode.h has the full conversions.

// The one to three UTF-8 bytes of a 16-bit unit.
class Utf8Unit {
 public:
  explicit Utf8Unit(char16_t unit);
  std::string_view bytes() const { return {m_bytes.data(), m_count}; }

 private:
  std::array<char, 3> m_bytes = {};
  uint8_t m_count = 0;
};

// Converts the text, up to a zero character, as far as it fits; an output that is not empty ends up terminated.
// Stray bytes are skipped, a cut sequence ends the text, and of a larger character the low 16 bits remain.
void utf8ToUtf16(std::string_view text, std::span<char16_t> out);

// Converts zero-terminated units, big-endian ones with networkOrder, while at least 4 bytes of the output are free.
// Returns the bytes written before the terminator.
size_t utf16ToUtf8(std::span<char> out, const char16_t* units, bool networkOrder = false);
