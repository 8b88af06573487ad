#include "ruleengine/vcd/huffman/huffman_code.h"

#include <algorithm>
#include <array>
#include <bit>

// A code is given by how many code words it has of length 1, 2, 3, ... and by its symbols in code-word order. A code
// word is some 1 bits, at most kMaxHeadOnes, then a 0 and at most kIndexBits more.
struct VCD_Code1_traits {
  static constexpr uint8_t kCountByLength[] = {1,  0,  1,  2,  2,  2,  4,  16, 16, 16, 16, 16,
                                               16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 4};
  static constexpr uint32_t kMaxHeadOnes = 19;
  static constexpr uint32_t kIndexBits = 4;
  static constexpr uint8_t symbolAt(uint32_t position) { return static_cast<uint8_t>(position); }
};

struct VCD_Code2_traits {
  static constexpr uint8_t kCountByLength[] = {0,  1,  0,  0,  8,  16, 16, 16, 16, 16, 16,
                                               16, 16, 16, 16, 16, 16, 16, 16, 16, 7};
  static constexpr uint32_t kMaxHeadOnes = 17;
  static constexpr uint32_t kIndexBits = 4;
  static constexpr uint8_t symbolAt(uint32_t position) { return static_cast<uint8_t>(position); }
};

struct VCD_Code3_traits {
  static constexpr uint8_t kCountByLength[] = {1, 0, 2, 2, 3, 1, 1, 1, 1, 0, 0, 0, 12, 8};
  static constexpr uint32_t kMaxHeadOnes = 14;
  static constexpr uint32_t kIndexBits = 3;
  static constexpr uint8_t kSymbols[] = {16, 15, 9,  0,  17, 23, 8,  25, 24, 7,  1,  31, 30, 29, 28, 27,
                                         26, 22, 21, 20, 19, 18, 14, 13, 12, 11, 10, 6,  5,  4,  3,  2};
  static constexpr uint8_t symbolAt(uint32_t position) { return kSymbols[position]; }
};

struct VCD_Code4_traits {
  static constexpr uint8_t kCountByLength[] = {1, 1, 1, 2};
  static constexpr uint32_t kMaxHeadOnes = 4;
  static constexpr uint32_t kIndexBits = 0;
  static constexpr uint8_t kSymbols[] = {2, 1, 0, 3, 4};
  static constexpr uint8_t symbolAt(uint32_t position) { return kSymbols[position]; }
};

namespace {

// In both tables a length of 0 marks an empty entry.
struct CodeWord {
  uint32_t bits = 0;
  uint8_t length = 0;
};

struct Decoded {
  uint8_t symbol = 0;
  uint8_t length = 0;
};

// The bits behind the leading ones and the 0 that ends them. `window` is left-aligned.
constexpr uint32_t tailIndex(uint32_t window, uint32_t ones, uint32_t indexBits) {
  return static_cast<uint32_t>(uint64_t{window << (ones + 1)} >> (32 - indexBits));
}

template <class Traits>
struct Tables {
  std::array<CodeWord, 256> bySymbol{};
  std::array<std::array<Decoded, 1u << Traits::kIndexBits>, Traits::kMaxHeadOnes + 1> byHeadAndTail{};

  constexpr Tables() {
    CodeWord word;
    uint32_t position = 0;
    for (const uint8_t count : Traits::kCountByLength) {
      word.bits *= 2;
      ++word.length;
      for (uint32_t i = 0; i < count; ++i, ++word.bits) enter(Traits::symbolAt(position++), word);
    }
  }

  // Traits whose limits are too tight index past a table here, and so fail to compile.
  constexpr void enter(uint8_t symbol, CodeWord word) {
    bySymbol[symbol] = word;
    const uint32_t window = word.bits << (32 - word.length);
    const uint32_t ones = std::countl_one(window);
    const uint32_t tailBits = word.length - std::min<uint32_t>(ones + 1, word.length);
    const uint32_t first = tailIndex(window, ones, Traits::kIndexBits);
    for (uint32_t i = 0; i < 1u << (Traits::kIndexBits - tailBits); ++i) {
      byHeadAndTail[ones][first + i] = {symbol, word.length};
    }
  }
};

template <class Traits>
constexpr Tables<Traits> kTables;

}  // namespace

template <class Traits>
uint32_t C_HuffmanCode<Traits>::decode(std::span<const uint8_t> data, std::span<uint8_t> symbols,
                                       uint32_t startBit) const {
  constexpr uint32_t kLookAhead = Traits::kMaxHeadOnes + 1 + Traits::kIndexBits;
  static_assert(kLookAhead + 7 <= 32, "a refill must fit the window");

  size_t next = startBit / 8;
  if (next >= data.size()) return 0;
  uint32_t window = uint32_t{data[next++]} << (24 + startBit % 8);
  uint32_t loaded = 8 - startBit % 8;
  for (uint8_t& symbol : symbols) {
    for (; loaded < kLookAhead && next < data.size(); loaded += 8) window |= uint32_t{data[next++]} << (24 - loaded);
    const uint32_t ones = std::min<uint32_t>(std::countl_one(window), Traits::kMaxHeadOnes);
    const Decoded decoded = kTables<Traits>.byHeadAndTail[ones][tailIndex(window, ones, Traits::kIndexBits)];
    if (decoded.length == 0 || decoded.length > loaded) return 0;
    symbol = decoded.symbol;
    window <<= decoded.length;
    loaded -= decoded.length;
  }
  return static_cast<uint32_t>(next * 8 - loaded - startBit);
}

template <class Traits>
uint32_t C_HuffmanCode<Traits>::encode(std::span<uint8_t> buffer, std::span<const uint8_t> symbols,
                                       uint32_t startBit) const {
  size_t next = startBit / 8;
  if (next >= buffer.size()) return 0;
  uint32_t pendingBits = startBit % 8;
  uint32_t pending = buffer[next] >> (8 - pendingBits);
  for (const uint8_t symbol : symbols) {
    const CodeWord word = kTables<Traits>.bySymbol[symbol];
    if (word.length == 0 || next * 8 + pendingBits + word.length > buffer.size() * 8) return 0;
    pending = pending << word.length | word.bits;
    for (pendingBits += word.length; pendingBits >= 8; pendingBits -= 8) {
      buffer[next++] = static_cast<uint8_t>(pending >> (pendingBits - 8));
    }
  }
  if (pendingBits != 0) buffer[next] = static_cast<uint8_t>(pending << (8 - pendingBits));
  return static_cast<uint32_t>(next * 8 + pendingBits - startBit);
}

template <class Traits>
uint32_t C_HuffmanCode<Traits>::codeLength(uint8_t symbol) const {
  return kTables<Traits>.bySymbol[symbol].length;
}

template class C_HuffmanCode<VCD_Code1_traits>;
template class C_HuffmanCode<VCD_Code2_traits>;
template class C_HuffmanCode<VCD_Code3_traits>;
template class C_HuffmanCode<VCD_Code4_traits>;
