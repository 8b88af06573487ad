#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// The bytes that pairs of hexadecimal digits spell; white space is ignored. Throws on anything else.
Bytes hex(std::string_view digits);

// The bytes that binary digits spell, most significant bit first, the last byte completed with 0 bits; white space is
// ignored. Throws on anything else.
Bytes bits(std::string_view digits);

// "01 ab ff": for failure messages that can be read against a format.
std::string toHex(std::span<const uint8_t> bytes);

inline Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

template <class... Pieces>
Bytes join(const Pieces&... pieces) {
  Bytes joined;
  (joined.insert(joined.end(), std::begin(pieces), std::end(pieces)), ...);
  return joined;
}

}  // namespace test
