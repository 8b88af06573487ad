#include "ruleengine/vcd/huffman/huffman_codes.h"

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

const C_VCDHuffmanCodes& C_VCDHuffmanCodes::instance() {
  static const C_VCDHuffmanCodes codes;
  return codes;
}

uint32_t C_VCDHuffmanCodes::decode(uint32_t index, std::span<const uint8_t> data, std::span<uint8_t> symbols,
                                   uint32_t startBit) const {
  return code(index) ? code(index)->decode(data, symbols, startBit) : 0;
}

uint32_t C_VCDHuffmanCodes::encode(uint32_t index, std::span<uint8_t> buffer, std::span<const uint8_t> symbols,
                                   uint32_t startBit) const {
  return code(index) ? code(index)->encode(buffer, symbols, startBit) : 0;
}

uint32_t C_VCDHuffmanCodes::codeLength(uint32_t index, uint8_t symbol) const {
  return code(index) ? code(index)->codeLength(symbol) : 0;
}

bool readHuffmanSymbols(C_VCDBitReader& reader, uint32_t index, std::span<uint8_t> symbols) {
  const uint32_t bits = C_VCDHuffmanCodes::instance().decode(index, {reader.data(), reader.size()}, symbols,
                                                             static_cast<uint32_t>(reader.bitPosition()));
  return bits != 0 && reader.skipBits(bits);
}

bool writeHuffmanSymbols(C_VCDBitWriter& writer, uint32_t index, std::span<const uint8_t> symbols) {
  const uint32_t bits = C_VCDHuffmanCodes::instance().encode(index, {writer.data(), writer.size()}, symbols,
                                                             static_cast<uint32_t>(writer.bitPosition()));
  return bits != 0 && writer.skipBits(bits);
}
