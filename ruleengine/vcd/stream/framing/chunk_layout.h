#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ruleengine/base/bit_writer.h"

// How a long payload is cut into chunks with a gap for a header between them. A "chunked length" counts the gaps
// between the chunks, but not the header in front of the first one.
struct VCDChunkLayout {
  size_t maxChunk;
  size_t gap;

  size_t chunkedLength(size_t payloadLength) const;
  size_t payloadLength(size_t chunkedLength) const;

  // Opens the gaps in place. The buffer starts with the payload and holds its chunked length.
  void spread(uint8_t* buffer, size_t payloadLength) const;
  // Closes them again, and gives the payload.
  std::span<uint8_t> join(std::span<uint8_t> chunked) const;

  // A writer over the place where put() wants the payload. What is built there needs no second buffer.
  C_VCDBitWriter payloadWriter(const C_VCDBitWriter& writer) const;

  // Appends the payload as chunks, calling putHeader(length, continuation, moreFollows) in front of each. An empty
  // payload is no chunk at all. False, with nothing written, without room for all of it.
  template <class PutHeader>
  bool put(C_VCDBitWriter& writer, std::span<const uint8_t> payload, PutHeader putHeader) const {
    if (payload.empty()) return true;
    if (writer.bytesLeft() < gap + chunkedLength(payload.size())) return false;
    uint8_t* const first = writer.writePointer() + gap;
    if (payload.data() != first) std::memmove(first, payload.data(), payload.size());
    spread(first, payload.size());
    for (size_t done = 0; done < payload.size(); done += maxChunk) {
      const size_t length = std::min(maxChunk, payload.size() - done);
      putHeader(length, done > 0, done + length < payload.size());
      writer.skipBytes(length);
    }
    return true;
  }
};
