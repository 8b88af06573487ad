#pragma once

#include <bit>
#include <concepts>
#include <cstring>

#include "ruleengine/base/bit_cursor.h"
#include "ruleengine/base/byte_order.h"

// Reads big-endian values and bit fields from a buffer that must outlive it. Never allocates; cheap to copy.
//
// A read that fails sets BitFlag::Overrun, gives false and leaves position and destination as they were, so a decoder
// can read field after field and ask hasError() once. Where a value is wanted rather than a destination, the take...()
// forms give it, or 0 on failure.
class C_VCDBitReader : public C_BitCursor<const uint8_t> {
 public:
  C_VCDBitReader() = default;
  C_VCDBitReader(const uint8_t* data, size_t size) : C_BitCursor(data, size) {}
  explicit C_VCDBitReader(std::span<const uint8_t> bytes) : C_BitCursor(bytes.data(), bytes.size()) {}

  bool noData() const { return (m_flags & BitFlag::NoSpace) != 0; }
  const uint8_t* readPointer() const { return currentByte(); }
  // The whole bytes that are left.
  std::span<const uint8_t> remaining() const { return {m_data + (m_size - bytesLeft()), bytesLeft()}; }

  // The caller vouches that the buffer is that long.
  void setSize(size_t size) { m_size = m_data ? size : 0; }
  // Makes the current byte the buffer's first.
  void discardConsumed() { dropPassedBytes(); }

  bool skipBits(size_t count) { return count <= bitsLeft() ? advance(count) : overrun(); }
  bool skipBytes(size_t count) { return count <= bytesLeft() ? advance(count * 8) : overrun(); }
  void alignByte() { advance((8 - bitOffset()) % 8); }

  bool readU8(uint8_t& value) {
    if (!holdsBytes(1)) return overrun();
    value = *currentByte();
    return advance(8);
  }
  bool readU16(uint16_t& value) { return readWord(value); }
  bool readU32(uint32_t& value) { return readWord(value); }
  // With only the high word left, that word is consumed.
  bool readU64(uint64_t& value) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (!readU32(high) || !readU32(low)) return false;
    value = uint64_t{high} << 32 | low;
    return true;
  }
  bool readFloat(float& value) {
    uint32_t pattern = 0;
    if (!readU32(pattern)) return false;
    value = std::bit_cast<float>(pattern);
    return true;
  }

  // Of more bytes than the destination holds, the last ones stay.
  bool readBytesBE(uint32_t& value, uint32_t count) { return readBytesInto(value, count); }
  bool readBytesBE16(uint16_t& value, uint32_t count) { return readBytesInto(value, count); }

  bool readRaw(void* destination, size_t count) {
    if (!destination || count > bytesLeft()) return overrun();
    if (count > 0) std::memmove(destination, currentByte(), count);
    return advance(count * 8);
  }

  // A width of 0 reads as 0; one above the destination's fails.
  bool readBits(uint32_t& value, uint32_t width) {
    if (width > kMaxBits || (m_position + width > m_size * 8 && width > 0)) [[unlikely]] {
      return overrun();
    }
    // Two shifts, because a single one would be by 64 for a width of 0.
    value = static_cast<uint32_t>(window() << bitOffset() >> kMaxBits >> (kMaxBits - width));
    return advance(width);
  }
  bool readBits8(uint8_t& value, uint32_t width) { return readNarrowBits(value, width); }
  bool readBits16(uint16_t& value, uint32_t width) { return readNarrowBits(value, width); }
  bool readBool(bool& value) { return readNarrowBits(value, 1); }

  // Two's complement of that width.
  bool readSignedBits(int32_t& value, uint32_t width) {
    uint32_t field = 0;
    if (!readBits(field, width)) return false;
    const auto sign = static_cast<uint32_t>(uint64_t{1} << width >> 1);
    value = static_cast<int32_t>((field ^ sign) - sign);
    return true;
  }

  // The two- or four-byte length field of the configuration format.
  bool readLength(uint32_t& length) {
    if (bytesLeft() == 0) return overrun();
    const bool isLong = (*currentByte() & 0x80) != 0;
    if (!readBytesBE(length, isLong ? 4 : 2)) return false;
    length &= ~kLongLengthMark;
    return true;
  }

  // Needs a fifth byte behind the word: a header with nothing after it is not worth looking at.
  bool peekU32(uint32_t& value) {
    if (!holdsBytes(sizeof value + 1)) return overrun();
    value = loadBigEndian<uint32_t>(currentByte());
    return true;
  }

  uint8_t takeU8() { return take(&C_VCDBitReader::readU8); }
  uint16_t takeU16() { return take(&C_VCDBitReader::readU16); }
  uint32_t takeU32() { return take(&C_VCDBitReader::readU32); }
  uint64_t takeU64() { return take(&C_VCDBitReader::readU64); }
  float takeFloat() { return take(&C_VCDBitReader::readFloat); }
  bool takeBool() { return takeBits(1) != 0; }
  uint32_t takeBits(uint32_t width) {
    uint32_t value = 0;
    readBits(value, width);
    return value;
  }
  int32_t takeSignedBits(uint32_t width) {
    int32_t value = 0;
    readSignedBits(value, width);
    return value;
  }
  // A code n that announces fields of n + 1 nibbles; gives their width in bits.
  uint32_t takeNibbleWidth(uint32_t codeBits = 2) { return 4 * (takeBits(codeBits) + 1); }
  // A view into the buffer; empty on failure.
  std::span<const uint8_t> takeBytes(size_t count) {
    const uint8_t* first = currentByte();
    return skipBytes(count) ? std::span(first, count) : std::span<const uint8_t>();
  }

  C_VCDBitReader& operator>>(uint8_t& value) { return chain(readU8(value)); }
  C_VCDBitReader& operator>>(uint16_t& value) { return chain(readU16(value)); }
  C_VCDBitReader& operator>>(uint32_t& value) { return chain(readU32(value)); }
  C_VCDBitReader& operator>>(bool& value) { return chain(readBool(value)); }

 private:
  bool overrun() { return fail(BitFlag::Overrun); }
  C_VCDBitReader& chain(bool /*success shows in the flags*/) { return *this; }

  bool advance(size_t bits) {
    m_position += bits;
    if (m_position >= m_size * 8) [[unlikely]] {
      m_flags |= BitFlag::EndReached;
    }
    return true;
  }

  // The eight bytes from the current one on; those behind the buffer read as 0.
  uint64_t window() const {
    const size_t first = m_position / 8;
    if (first + 8 <= m_size) [[likely]] {
      return loadBigEndian<uint64_t>(m_data + first);
    }
    if (first >= m_size) return 0;
    if (m_size >= 8) return loadBigEndian<uint64_t>(m_data + m_size - 8) << (first + 8 - m_size) * 8;
    uint64_t word = 0;
    for (size_t i = first; i < m_size; ++i) word |= uint64_t{m_data[i]} << (56 - (i - first) * 8);
    return word;
  }

  template <class T>
  bool readWord(T& value) {
    if (m_position + sizeof(T) * 8 > m_size * 8) return overrun();
    value = loadBigEndian<T>(currentByte());
    return advance(sizeof(T) * 8);
  }

  template <class T>
  bool readBytesInto(T& value, uint32_t count) {
    if (count > bytesLeft()) return overrun();
    T joined = 0;
    for (const uint8_t byte : std::span(currentByte(), count)) joined = static_cast<T>(joined << 8 | byte);
    value = joined;
    return advance(size_t{count} * 8);
  }

  template <class T>
  bool readNarrowBits(T& value, uint32_t width) {
    uint32_t field = 0;
    if (width > sizeof(T) * 8) return overrun();
    if (!readBits(field, width)) return false;
    value = static_cast<T>(field);
    return true;
  }

  template <class T>
  T take(bool (C_VCDBitReader::*read)(T&)) {
    T value{};
    (this->*read)(value);
    return value;
  }
};
