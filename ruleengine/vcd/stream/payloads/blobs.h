#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// The tag payloads that carry a block of bytes. Their header fields are handed on as they are.

struct VCDTransparentData {
  uint32_t headerWord = 0;
  uint16_t headerHalfWord = 0;
  std::span<const uint8_t> data;  // when decoded, a view into the payload
};
bool decodeVCDTransparentData(C_VCDBitReader& reader, VCDTransparentData& record);
bool encodeVCDTransparentData(C_VCDBitWriter& writer, const VCDTransparentData& record);

struct VCDSnapshot {
  std::array<uint32_t, 2> headerWords{};
  std::array<uint8_t, 2> headerBytes{};
  std::vector<uint8_t> data;

  bool operator==(const VCDSnapshot&) const = default;
};
bool decodeVCDSnapshot(C_VCDBitReader& reader, VCDSnapshot& snapshot);
bool encodeVCDSnapshot(C_VCDBitWriter& writer, const VCDSnapshot& snapshot);

enum class VCDCompression : uint8_t { None = 0, Lzma = 1, Gzip = 2 };

// A run of further tags, headers included.
struct VCDMetadataContainer {
  std::vector<uint8_t> content;  // inflated; empty after a failure
};
// Refuses LZMA, and a gzip stream that is damaged or longer than announced.
bool decodeVCDMetadataContainer(C_VCDBitReader& reader, VCDMetadataContainer& container);
// Compresses only when gzip is asked for and makes the content smaller.
bool encodeVCDMetadataContainer(C_VCDBitWriter& writer, std::span<const uint8_t> content, VCDCompression compression);
