#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/huffman/huffman_code.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// The indexes by which a coded block names its code.
namespace HuffmanIndex {
inline constexpr uint32_t SparseHistogram = 1;
inline constexpr uint32_t DenseHistogram = 2;
inline constexpr uint32_t DirectionResidual = 3;
inline constexpr uint32_t LevelResidual = 4;
}  // namespace HuffmanIndex

// The four codes of the stream. Immutable: any number of threads may use them at once.
class C_VCDHuffmanCodes {
 public:
  // Usable at any time, also while other static objects are made.
  static const C_VCDHuffmanCodes& instance();

  // Null for an index outside 1 to 4.
  const C_Coding<unsigned char>* code(uint32_t index) const {
    return index < m_codes.size() ? m_codes[index] : nullptr;
  }

  // As in C_Coding; 0 for an index outside 1 to 4.
  uint32_t decode(uint32_t index, std::span<const uint8_t> data, std::span<uint8_t> symbols, uint32_t startBit) const;
  uint32_t encode(uint32_t index, std::span<uint8_t> buffer, std::span<const uint8_t> symbols, uint32_t startBit) const;
  uint32_t codeLength(uint32_t index, uint8_t symbol) const;

 private:
  C_VCDHuffmanCodes() = default;

  C_HuffmanCode<VCD_Code1_traits> m_code1;
  C_HuffmanCode<VCD_Code2_traits> m_code2;
  C_HuffmanCode<VCD_Code3_traits> m_code3;
  C_HuffmanCode<VCD_Code4_traits> m_code4;
  const std::array<const C_Coding<unsigned char>*, 5> m_codes{nullptr, &m_code1, &m_code2, &m_code3, &m_code4};
};

// Code at least one symbol at the current bit and move behind the last one, without aligning. A failure leaves the
// position and the error flags as they were.
bool readHuffmanSymbols(C_VCDBitReader& reader, uint32_t index, std::span<uint8_t> symbols);
bool writeHuffmanSymbols(C_VCDBitWriter& writer, uint32_t index, std::span<const uint8_t> symbols);
