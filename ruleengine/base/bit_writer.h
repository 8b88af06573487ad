#pragma once

#include <algorithm>
#include <bit>
#include <cstring>

#include "ruleengine/base/bit_cursor.h"

// Writes big-endian values and bit fields into a buffer that must outlive it. Never allocates. The buffer need not be
// cleared: bits outside a field keep their value.
//
// A put that does not fit sets BitFlag::NoSpace, gives false and writes nothing, so an encoder can put field after
// field and ask hasError() once.
class C_VCDBitWriter : public C_BitCursor<uint8_t> {
 public:
  C_VCDBitWriter() = default;
  C_VCDBitWriter(uint8_t* data, size_t size) : C_BitCursor(data, size) {}
  explicit C_VCDBitWriter(std::span<uint8_t> buffer) : C_BitCursor(buffer.data(), buffer.size()) {}

  bool noSpace() const { return (m_flags & BitFlag::NoSpace) != 0; }
  uint8_t* writePointer() const { return currentByte(); }
  std::span<uint8_t> written() const { return {m_data, std::min<size_t>(bytesUsed(), m_size)}; }

  // Makes the current byte the buffer's first, so that rewind() returns there.
  void discardWritten() { dropPassedBytes(); }

  bool skipBits(size_t count) { return count <= bitsLeft() ? advance(count) : fail(BitFlag::Overrun); }
  bool skipBytes(size_t count) { return count <= bytesLeft() ? advance(count * 8) : fail(BitFlag::Overrun); }

  // The low `count` bytes of the value.
  bool putBytesBE(uint32_t value, uint32_t count) {
    if (!holdsBytes(count)) return fail(BitFlag::NoSpace);
    uint8_t* bytes = currentByte();
    for (uint32_t i = count; i > 0; --i, value >>= 8) bytes[i - 1] = static_cast<uint8_t>(value);
    return advance(size_t{count} * 8);
  }
  bool putU8(uint8_t value) { return putBytesBE(value, 1); }
  bool putU16(uint16_t value) { return putBytesBE(value, 2); }
  bool putU32(uint32_t value) { return putBytesBE(value, 4); }

  // These two go in pieces, and the pieces that fit stay written.
  bool putU64(uint64_t value) {
    return putU32(static_cast<uint32_t>(value >> 32)) && putU32(static_cast<uint32_t>(value));
  }
  bool putFloat(float value) {
    const auto pattern = std::bit_cast<uint32_t>(value);
    return putU8(pattern >> 24) && putU8(pattern >> 16) && putU8(pattern >> 8) && putU8(pattern);
  }

  // The source may overlap the buffer. A null source is a bad argument, but an empty span is not.
  bool putData(const void* source, size_t count) {
    if (!holdsBytes(count)) return fail(BitFlag::NoSpace);
    if (!source) return fail(BitFlag::Overrun);
    if (count > 0) std::memmove(currentByte(), source, count);
    return advance(count * 8);
  }
  bool putData(std::span<const uint8_t> bytes) { return bytes.empty() || putData(bytes.data(), bytes.size()); }

  // The low `width` bits of the value, at most 32.
  bool putBits(uint32_t value, uint32_t width) {
    if (width > kMaxBits || width > bitsLeft()) return fail(BitFlag::NoSpace);
    while (width > 0) {
      const uint32_t room = 8 - bitOffset();
      const uint32_t taken = std::min(room, width);
      width -= taken;
      const uint32_t mask = ((1U << taken) - 1) << (room - taken);
      uint8_t& byte = *currentByte();
      byte = static_cast<uint8_t>((byte & ~mask) | (value >> width << (room - taken) & mask));
      m_position += taken;
    }
    return true;
  }
  // For values that are known to be wider than their field, such as negative ones.
  bool putBitsMasked(uint32_t value, uint32_t width) { return putBits(value, width); }
  bool putBit(bool bit) { return putBits(bit, 1); }

  // The two- or four-byte length field of the configuration format. From 2^31 on it gives false and sets no flag.
  bool putLength(uint32_t length) {
    if (length < kLongLengthFrom) return putBytesBE(length, 2);
    return length < kLongLengthMark && putU32(length | kLongLengthMark);
  }

  bool alignByte(bool fillOnes = false) { return putBits(fillOnes ? 0xFF : 0, (8 - bitOffset()) % 8); }

 private:
  bool advance(size_t bits) {
    m_position += bits;
    return true;
  }
};

// The stream-insertion form of an encoder: it leaves a failed writer alone and reports through the flags, where a
// writer that stays empty counts as an error too.
template <class Record>
C_VCDBitWriter& insertWith(bool (*encode)(C_VCDBitWriter&, const Record&), C_VCDBitWriter& writer,
                           const Record& record) {
  if (writer.hasError()) return writer;
  if (!encode(writer, record)) writer.setError(BitFlag::NoSpace);
  if (writer.bytesUsed() == 0) writer.setError(BitFlag::Overrun);
  return writer;
}
