#include <gmock/gmock.h>

#include <numeric>

#include "ruleengine/vcd/huffman/huffman_codes.h"
#include "tests/support/bytes.h"

namespace {

using test::bits;
using test::Bytes;

const C_VCDHuffmanCodes& codes = C_VCDHuffmanCodes::instance();

TEST(Huffman, HasTheKnownCodeWords) {
  const struct {
    uint32_t index;
    uint8_t symbol;
    std::string_view word;
  } cases[] = {{1, 0, "0"},
               {1, 1, "100"},
               {1, 12, "11100000"},
               {1, 255, "11111111111111111100011"},
               {2, 0, "00"},
               {2, 1, "01000"},
               {2, 255, "111111111111111100110"},
               {3, 16, "0"},
               {3, 25, "11110"},
               {3, 30, "1111111110000"},
               {3, 2, "11111111111111"},
               {4, 0, "110"},
               {4, 4, "1111"}};
  for (const auto& [index, symbol, word] : cases) {
    Bytes coded(bits(word).size(), 0xFF);
    EXPECT_EQ(codes.encode(index, coded, Bytes{symbol}, 0), word.size()) << word;
    EXPECT_EQ(coded, bits(word)) << word;
    EXPECT_EQ(codes.codeLength(index, symbol), word.size()) << word;
  }
}

TEST(Huffman, EverySymbolComesBackFromEveryStartBit) {
  for (const auto& [index, alphabet] : {std::pair(1, 256), {2, 256}, {3, 32}, {4, 5}}) {
    Bytes symbols(alphabet);
    std::iota(symbols.begin(), symbols.end(), 0);
    for (uint32_t start = 0; start < 10; ++start) {
      Bytes coded(1000, 0xFF);
      const uint32_t length = codes.encode(index, coded, symbols, start);
      coded.resize((start + length + 7) / 8);
      EXPECT_GE(std::countl_one(static_cast<uint16_t>(coded[0] << 8 | coded[1])), start) << "earlier bits must stay";

      Bytes decoded(alphabet);
      EXPECT_EQ(codes.decode(index, coded, decoded, start), length);
      EXPECT_EQ(decoded, symbols);
      coded.pop_back();
      EXPECT_EQ(codes.decode(index, coded, decoded, start), 0u);
      EXPECT_EQ(codes.encode(index, coded, symbols, start), 0u);
    }
  }
}

TEST(Huffman, RefusesWhatHasNoCode) {
  Bytes buffer(4, 0xFF);
  Bytes symbol(1);
  for (const uint32_t index : {0, 1, 2, 5}) EXPECT_EQ(codes.decode(index, buffer, symbol, 0), 0u) << index;
  EXPECT_EQ(codes.decode(4, buffer, symbol, 32), 0u);
  EXPECT_EQ(codes.encode(3, buffer, Bytes{32}, 0), 0u);
  EXPECT_EQ(codes.codeLength(4, 5), 0u);
  EXPECT_EQ(codes.encode(1, buffer, {}, 3), 0u);
  EXPECT_EQ(buffer[0], 0xE0);
}

}  // namespace
