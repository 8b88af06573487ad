/*
 * Converts between payload and chunked lengths and moves chunks in place to open or close the
 * header gaps between them.
 */
#include "ruleengine/vcd/stream/framing/chunk_layout.h"

size_t VCDChunkLayout::chunkedLength(size_t payloadLength) const {
  // The last chunk has no gap behind it. With chunks of 4095 and gaps of 4, 4095 bytes stay 4095,
  // but 4096 become 4100.
  return payloadLength == 0 ? 0 : payloadLength + (payloadLength - 1) / maxChunk * gap;
}

size_t VCDChunkLayout::payloadLength(size_t chunkedLength) const {
  const size_t stride = maxChunk + gap;
  return chunkedLength / stride * maxChunk + std::min(chunkedLength % stride, maxChunk);
}

void VCDChunkLayout::spread(uint8_t* buffer, size_t payloadLength) const {
  if (payloadLength == 0) return;
  // From the back, so that no chunk is overwritten before it has moved.
  for (size_t index = (payloadLength - 1) / maxChunk; index > 0; --index) {
    const size_t start = index * maxChunk;
    std::memmove(buffer + start + index * gap, buffer + start, std::min(maxChunk, payloadLength - start));
  }
}

std::span<uint8_t> VCDChunkLayout::join(std::span<uint8_t> chunked) const {
  const size_t length = payloadLength(chunked.size());
  // Runs from the front, the reverse of spread(), because chunks now move down.
  for (size_t index = 1; index * maxChunk < length; ++index) {
    const size_t start = index * maxChunk;
    std::memmove(&chunked[start], &chunked[start + index * gap], std::min(maxChunk, length - start));
  }
  return chunked.first(length);
}

C_VCDBitWriter VCDChunkLayout::payloadWriter(const C_VCDBitWriter& writer) const {
  // Without room for the first header, the result is a writer with no space.
  const size_t header = std::min<size_t>(gap, writer.bytesLeft());
  return {writer.writePointer() + header, writer.bytesLeft() - header};
}
