#pragma once

#include <cstdint>
#include <span>

// A variable-length code. Bits count from the most significant bit of the first byte.
template <class Symbol>
class C_Coding {
 public:
  virtual ~C_Coding() = default;

  // Fills `symbols` and gives the bits consumed. 0, with `symbols` partly written, when the data ends early or holds
  // no code word.
  virtual uint32_t decode(std::span<const uint8_t> data, std::span<Symbol> symbols, uint32_t startBit) const = 0;
  // Gives the bits written; 0 without room and for a symbol outside the alphabet. The bits before `startBit` stay,
  // those behind the last code word are cleared up to the byte boundary.
  virtual uint32_t encode(std::span<uint8_t> buffer, std::span<const Symbol> symbols, uint32_t startBit) const = 0;
  // 0 for a symbol outside the alphabet.
  virtual uint32_t codeLength(Symbol symbol) const = 0;
};

struct VCD_Code1_traits;
struct VCD_Code2_traits;
struct VCD_Code3_traits;
struct VCD_Code4_traits;

// A canonical Huffman code, decoded with one table lookup per symbol. Exists for the four traits above; its tables are
// made at compile time.
template <class Traits>
class C_HuffmanCode final : public C_Coding<unsigned char> {
 public:
  uint32_t decode(std::span<const uint8_t> data, std::span<uint8_t> symbols, uint32_t startBit) const override;
  uint32_t encode(std::span<uint8_t> buffer, std::span<const uint8_t> symbols, uint32_t startBit) const override;
  uint32_t codeLength(uint8_t symbol) const override;
};

extern template class C_HuffmanCode<VCD_Code1_traits>;
extern template class C_HuffmanCode<VCD_Code2_traits>;
extern template class C_HuffmanCode<VCD_Code3_traits>;
extern template class C_HuffmanCode<VCD_Code4_traits>;
