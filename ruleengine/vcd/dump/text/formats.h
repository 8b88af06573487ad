#pragma once

#include <fmt/core.h>

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

// "0x" and the digits of all elements; only the first is filled with zeros to `width`. Negative ones show their bits.
template <std::integral T>
std::string hexArray(std::span<const T> elements, int width) {
  std::string text = "0x";
  for (const T element : elements) {
    text += fmt::format("{:0{}x}", static_cast<std::make_unsigned_t<T>>(element), width);
    width = 1;
  }
  return text;
}

// With two digits for every byte of the type: "0x00ff".
template <std::integral T>
std::string hexText(T value) {
  return hexArray(std::span<const T>(&value, 1), 2 * sizeof(T));
}

// "00 ab ", with a blank behind every byte.
std::string hexBytes(std::span<const uint8_t> bytes);

// "2024-03-05 07:08:09.123" for 90 kHz ticks since 2000. All 64 bits count, so that a damaged time looks damaged.
std::string timeText(uint64_t ticks);

// "(3,-4)"
template <class Point>
std::string pointText(const Point& point) {
  return fmt::format("({},{})", point.x, point.y);
}
