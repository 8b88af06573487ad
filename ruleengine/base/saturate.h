#pragma once

#include <concepts>
#include <limits>
#include <utility>

// Conversions for values that come from outside, where a plain cast would wrap or be undefined.

// The nearest value that To can hold.
template <std::integral To, std::integral From>
constexpr To saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (std::cmp_less(value, Limits::min())) return Limits::min();
  return std::cmp_greater(value, Limits::max()) ? Limits::max() : static_cast<To>(value);
}

// Truncates toward zero. NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  if (value > static_cast<From>(Limits::min())) return static_cast<To>(value);
  return value <= 0 ? Limits::min() : To{0};
}

// Rounds halves away from zero, in the value's own precision. NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To roundTo(From value) {
  return saturate<To>(value < 0 ? value - From{0.5} : value + From{0.5});
}
