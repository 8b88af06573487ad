#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The sticky flags of a bit reader or writer. They stay set until reset() or setFlags().
namespace BitFlag {
inline constexpr uint32_t EndReached = 1;  // The reader has no bit left. Not an error.
inline constexpr uint32_t Overrun = 2;     // A read or skip past the end, or a bad argument.
inline constexpr uint32_t NoSpace = 4;     // A put that does not fit, or no buffer at all.
}  // namespace BitFlag

// A length field takes two bytes below this value; from it on four, marked by their top bit.
inline constexpr uint32_t kLongLengthFrom = 0x8000;
inline constexpr uint32_t kLongLengthMark = 0x80000000;

// What C_VCDBitReader and C_VCDBitWriter share: a position in a buffer that the caller owns, and the flags.
//
// Values are big-endian and bit fields start at a byte's most significant bit. Byte operations expect an aligned
// position; elsewhere they work from the current byte and keep the bit offset.
template <class Byte>
class C_BitCursor {
 public:
  void reset(Byte* data, size_t size) {
    m_data = data;
    m_size = data ? size : 0;
    m_position = 0;
    setFlags(0);
  }
  void reset(std::span<Byte> buffer) { reset(buffer.data(), buffer.size()); }
  void clear() { reset(nullptr, 0); }

  uint32_t flags() const { return m_flags; }
  void setFlags(uint32_t flags) { m_flags = m_data ? flags : flags | BitFlag::NoSpace; }
  void setError(uint32_t flags) { m_flags |= flags; }
  bool hasError() const { return (m_flags & (BitFlag::Overrun | BitFlag::NoSpace)) != 0; }
  bool isOk() const { return !hasError(); }
  bool isClean() const { return m_flags == 0; }
  bool endReached() const { return (m_flags & BitFlag::EndReached) != 0; }

  Byte* data() const { return m_data; }
  uint32_t size() const { return static_cast<uint32_t>(m_size); }
  bool isAligned() const { return bitOffset() == 0; }
  uint32_t bytePosition() const { return static_cast<uint32_t>(m_position / 8); }
  size_t bitPosition() const { return m_position; }
  size_t bitsUsed() const { return m_position; }
  size_t bitsLeft() const { return m_position < m_size * 8 ? m_size * 8 - m_position : 0; }
  // A partly used byte counts as used, and not as left.
  uint32_t bytesUsed() const { return static_cast<uint32_t>((m_position + 7) / 8); }
  uint32_t bytesLeft() const { return static_cast<uint32_t>(bitsLeft() / 8); }

  // Back to the first byte; the bit offset stays.
  void rewind() { m_position = bitOffset(); }

 protected:
  static constexpr uint32_t kMaxBits = 32;

  C_BitCursor() = default;
  C_BitCursor(Byte* data, size_t size) { reset(data, size); }

  uint32_t bitOffset() const { return m_position % 8; }
  Byte* currentByte() const { return m_data + m_position / 8; }
  // Whether `count` bytes exist from the current byte on.
  bool holdsBytes(size_t count) const { return count <= m_size && m_position / 8 <= m_size - count; }

  bool fail(uint32_t flag) {
    m_flags |= flag;
    return false;
  }

  void dropPassedBytes() {
    const size_t passed = m_position / 8 < m_size ? m_position / 8 : m_size;
    m_data += passed;
    m_size -= passed;
    m_position = bitOffset();
  }

  Byte* m_data = nullptr;
  size_t m_size = 0;      // bytes
  size_t m_position = 0;  // bits
  uint32_t m_flags = BitFlag::NoSpace;
};
