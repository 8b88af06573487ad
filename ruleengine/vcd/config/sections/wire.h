#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// The vocabulary in which the sections spell their formats. Every word exists for a reader and for a writer, so a
// format that is the same in both directions is written down once, as a function of (auto& io, auto& record), and the
// two directions cannot drift apart. Every word gives false when it fails; a reader then leaves its destination alone.
namespace wire {

template <class T>
concept Number = std::is_enum_v<T> ||(std::integral<T> && !std::same_as<std::remove_const_t<T>, bool>);

// A whole number, as wide as its type.
template <Number T>
bool field(C_VCDBitReader& reader, T& value) {
  if constexpr (sizeof(T) == sizeof(uint64_t)) {
    return reader.readU64(value);
  } else {
    uint32_t word = 0;
    if (!reader.readBytesBE(word, sizeof(T))) return false;
    value = static_cast<T>(word);
    return true;
  }
}
template <Number T>
bool field(C_VCDBitWriter& writer, T value) {
  if constexpr (sizeof(T) == sizeof(uint64_t)) {
    return writer.putU64(value);
  } else {
    return writer.putBytesBE(static_cast<uint32_t>(value), sizeof(T));
  }
}

// A point: x, then y.
template <class Point>
requires requires(Point point) { point.x, point.y; }
bool field(auto& io, Point& point) { return field(io, point.x) && field(io, point.y); }

// The first `used` entries of an array; false when it has not that many.
bool items(auto& io, auto& array, size_t used) {
  if (used > std::size(array)) return false;
  for (size_t i = 0; i < used; ++i) {
    if (!field(io, array[i])) return false;
  }
  return true;
}

// A whole array.
template <class Array>
requires requires(Array array) { std::size(array); }
bool field(auto& io, Array& array) { return items(io, array, std::size(array)); }

bool fields(auto& io, auto&... values) { return (field(io, values) && ...); }

// Fields that travel only when a flag says so.
bool fieldsIf(bool present, auto& io, auto&... values) { return !present || fields(io, values...); }

// Fields at the end of a payload that older peers leave out: the reader finds out whether they are there.
bool tail(C_VCDBitReader& reader, bool& present, auto&... values) {
  present = reader.bytesLeft() >= (sizeof values + ...);
  return fieldsIf(present, reader, values...);
}
bool tail(C_VCDBitWriter& writer, bool present, auto&... values) { return fieldsIf(present, writer, values...); }

// A count that is refused outside its limits before it reaches the record or the wire.
template <Number T>
bool count(C_VCDBitReader& reader, T& value, size_t least, size_t most) {
  T read{};
  if (!field(reader, read) || read < least || read > most) return false;
  value = read;
  return true;
}
template <Number T>
bool count(C_VCDBitWriter& writer, T value, size_t least, size_t most) {
  return value >= least && value <= most && field(writer, value);
}

// A count, then that many entries of the array.
bool list(auto& io, auto& used, auto& array) { return count(io, used, 0, std::size(array)) && items(io, array, used); }

// A bit field of fewer than 32 bits. A value that is wider is refused.
template <Number T>
bool bits(C_VCDBitReader& reader, T& value, uint32_t width) {
  uint32_t word = 0;
  if (!reader.readBits(word, width)) return false;
  value = static_cast<T>(word);
  return true;
}
inline bool bits(C_VCDBitWriter& writer, uint32_t value, uint32_t width) {
  return value >> width == 0 && writer.putBits(value, width);
}

// One bit each.
bool flags(C_VCDBitReader& reader, auto&... values) { return (reader.readBool(values) && ...); }
bool flags(C_VCDBitWriter& writer, auto... values) { return (writer.putBit(values) && ...); }

inline bool align(C_VCDBitReader& reader) {
  reader.alignByte();
  return true;
}
inline bool align(C_VCDBitWriter& writer) { return writer.alignByte(); }

// Up to four bytes that are written as 0 and ignored when read.
inline bool reserved(C_VCDBitReader& reader, uint32_t size) { return reader.skipBytes(size); }
inline bool reserved(C_VCDBitWriter& writer, uint32_t size) { return writer.putBytesBE(0, size); }

// Times travel as a u16 in 1/256 s, which is 5625/16 ticks of the 90 kHz clock.
inline constexpr uint32_t kTicksPer16TimeUnits = 5625;

// The longest time that rounds to a unit that 16 bits hold, a little less than 256 s.
inline constexpr uint32_t kMaxTimeTicks =
    ((uint64_t{UINT16_MAX} + 1) * kTicksPer16TimeUnits - kTicksPer16TimeUnits / 2 - 1) / 16;

// Rounds to the nearest unit in both directions. A longer time has no wire form and is refused.
inline bool time(C_VCDBitReader& reader, uint32_t& ticks) {
  uint16_t units = 0;
  if (!reader.readU16(units)) return false;
  ticks = (units * kTicksPer16TimeUnits + 8) / 16;
  return true;
}
inline bool time(C_VCDBitWriter& writer, uint32_t ticks) {
  const uint64_t units = (uint64_t{ticks} * 16 + kTicksPer16TimeUnits / 2) / kTicksPer16TimeUnits;
  return ticks <= kMaxTimeTicks && writer.putU16(static_cast<uint16_t>(units));
}

}  // namespace wire
