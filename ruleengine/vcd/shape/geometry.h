#pragma once

#include <cstdint>
#include <type_traits>

// An integer point. Addition wraps around, so that no value from a stream can overflow it.
template <class T>
struct VCDPointT {
  T x = 0;
  T y = 0;

  constexpr VCDPointT& operator+=(const VCDPointT& other) {
    using Unsigned = std::make_unsigned_t<T>;
    x = static_cast<T>(static_cast<Unsigned>(x) + static_cast<Unsigned>(other.x));
    y = static_cast<T>(static_cast<Unsigned>(y) + static_cast<Unsigned>(other.y));
    return *this;
  }
  friend constexpr VCDPointT operator+(VCDPointT a, const VCDPointT& b) { return a += b; }
  bool operator==(const VCDPointT&) const = default;
};

// (x1, y1) is the top left corner and (x2, y2) the bottom right one.
template <class T>
struct VCDRectangleT {
  T x1 = 0;
  T y1 = 0;
  T x2 = 0;
  T y2 = 0;

  constexpr T width() const { return static_cast<T>(x2 - x1); }
  constexpr T height() const { return static_cast<T>(y2 - y1); }
  // Edges included.
  constexpr bool contains(const VCDPointT<T>& p) const { return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
  bool operator==(const VCDRectangleT&) const = default;
};

// Pixels of the analysis frame. They are signed because an object may lie outside the frame.
using VCDPoint = VCDPointT<int32_t>;
using VCDRectangle = VCDRectangleT<int32_t>;

struct VCDVector {
  float x = 0;
  float y = 0;

  constexpr VCDVector operator+(VCDVector other) const { return {x + other.x, y + other.y}; }
  constexpr VCDVector operator-(VCDVector other) const { return {x - other.x, y - other.y}; }
  constexpr VCDVector operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr VCDVector operator/(float divisor) const { return {x / divisor, y / divisor}; }
};
