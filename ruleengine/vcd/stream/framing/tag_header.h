#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/byte_order.h"
#include "ruleengine/vcd/stream/framing/chunk_layout.h"

// The word in front of every chunk of a tag. A tag that is too long for one chunk, or for the rest of its packet, goes
// out as consecutive chunks that all repeat its id and layer.
struct VCDTagHeader {
  static constexpr uint32_t kSize = 4;
  static constexpr uint32_t kMaxLength = 0xFFF;

  bool continuation = false;  // not the first chunk of its tag
  bool moreFollows = false;   // not the last one
  uint16_t id = 0;            // 14 bits, a VCDTag
  uint8_t layer = 0;          // 4 bits
  uint16_t length = 0;        // 12 bits: the payload bytes of this chunk

  static constexpr VCDTagHeader fromWord(uint32_t word) {
    return {(word >> 31) != 0, (word >> 30 & 1) != 0, static_cast<uint16_t>(word >> 16 & 0x3FFF),
            static_cast<uint8_t>(word >> 12 & 0xF), static_cast<uint16_t>(word & kMaxLength)};
  }
  static VCDTagHeader load(const uint8_t* bytes) { return fromWord(loadBigEndian<uint32_t>(bytes)); }
  constexpr uint32_t toWord() const {
    return uint32_t{continuation} << 31 | uint32_t{moreFollows} << 30 | (id & 0x3FFFU) << 16 | (layer & 0xFU) << 12 |
           (length & kMaxLength);
  }
  bool operator==(const VCDTagHeader&) const = default;
};

inline constexpr VCDChunkLayout kVCDTagChunks = {VCDTagHeader::kMaxLength, VCDTagHeader::kSize};

// A failure also shows as BitFlag::Overrun.
inline bool readVCDTagHeader(C_VCDBitReader& reader, VCDTagHeader& header) {
  uint32_t word = 0;
  if (!reader.readU32(word)) return false;
  header = VCDTagHeader::fromWord(word);
  return true;
}

inline bool encodeVCDTagHeader(C_VCDBitWriter& writer, const VCDTagHeader& header) {
  return writer.putU32(header.toWord());
}

inline bool putVCDTagHeader(C_VCDBitWriter& writer, uint16_t id, uint8_t layer, uint16_t length, bool continuation,
                            bool moreFollows) {
  return encodeVCDTagHeader(writer, {continuation, moreFollows, id, layer, length});
}

inline C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const VCDTagHeader& header) {
  return insertWith(encodeVCDTagHeader, writer, header);
}

struct VCDTagChunk {
  VCDTagHeader header;
  std::span<const uint8_t> bytes;  // header and payload

  std::span<const uint8_t> payload() const { return bytes.subspan(VCDTagHeader::kSize); }
};

// Takes the first chunk off `bytes`; nothing, and `bytes` stays, unless all of the chunk is there.
inline std::optional<VCDTagChunk> takeVCDTagChunk(std::span<const uint8_t>& bytes) {
  if (bytes.size() < VCDTagHeader::kSize) return std::nullopt;
  const VCDTagHeader header = VCDTagHeader::load(bytes.data());
  const size_t size = VCDTagHeader::kSize + header.length;
  if (bytes.size() < size) return std::nullopt;
  const VCDTagChunk chunk = {header, bytes.first(size)};
  bytes = bytes.subspan(size);
  return chunk;
}
