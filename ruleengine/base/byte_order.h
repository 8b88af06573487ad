/*
 * Moves unsigned integers to and from raw bytes. The loads and stores swap only when the asked
 * order differs from the machine's own, and the big- and little-endian forms merely fix that
 * order.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

// Unaligned loads and stores in a stated byte order. The caller has checked the bounds.

template <std::unsigned_integral T>
constexpr T swapBytes(T value) {
  if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
  if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
  if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
  // A single byte reads the same in either order.
  return value;
}

template <std::unsigned_integral T>
T loadWord(const uint8_t* bytes, std::endian order) {
  T value;
  // A copy works at any address, where a cast pointer would need one aligned for T.
  std::memcpy(&value, bytes, sizeof value);
  return order == std::endian::native ? value : swapBytes(value);
}

template <std::unsigned_integral T>
void storeWord(uint8_t* bytes, T value, std::endian order) {
  if (order != std::endian::native) value = swapBytes(value);
  std::memcpy(bytes, &value, sizeof value);
}

template <std::unsigned_integral T>
T loadBigEndian(const uint8_t* bytes) {
  return loadWord<T>(bytes, std::endian::big);
}

template <std::unsigned_integral T>
T loadLittleEndian(const uint8_t* bytes) {
  return loadWord<T>(bytes, std::endian::little);
}

// T cannot be deduced from the value, so the caller names it and with it the number of bytes
// written.
template <std::unsigned_integral T>
void storeBigEndian(uint8_t* bytes, std::type_identity_t<T> value) {
  storeWord(bytes, value, std::endian::big);
}

template <std::unsigned_integral T>
void storeLittleEndian(uint8_t* bytes, std::type_identity_t<T> value) {
  storeWord(bytes, value, std::endian::little);
}
