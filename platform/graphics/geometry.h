#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Points, sizes and rectangles. x grows to the right and y downwards.
namespace Gdiplus {

struct PointF {
  float x = 0;
  float y = 0;

  friend constexpr bool operator==(PointF, PointF) = default;
  friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr PointF operator*(PointF p, float factor) { return {p.x * factor, p.y * factor}; }
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  friend constexpr bool operator==(Size, Size) = default;
};

struct SizeF {
  float width = 0;
  float height = 0;

  friend constexpr bool operator==(SizeF, SizeF) = default;
};

// The right and the bottom edge do not belong to a rectangle.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  constexpr int64_t right() const { return int64_t{x} + width; }
  constexpr int64_t bottom() const { return int64_t{y} + height; }
  constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }

  friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

constexpr RectF toRectF(const Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width), static_cast<float>(r.height)};
}

constexpr Rect inflated(const Rect& r, int32_t margin) {
  return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

// Clockwise from the top left.
constexpr std::array<PointF, 4> cornersOf(const RectF& r) {
  return {{{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}};
}

// All zero when the two have nothing in common.
constexpr Rect intersection(const Rect& a, const Rect& b) {
  const int32_t x = std::max(a.x, b.x);
  const int32_t y = std::max(a.y, b.y);
  const int64_t width = std::min(a.right(), b.right()) - x;
  const int64_t height = std::min(a.bottom(), b.bottom()) - y;
  if (width <= 0 || height <= 0) return {};
  return {x, y, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

// Far outside any picture, yet small enough for sums of a few coordinates to fit 32 bits.
inline constexpr int32_t kMaxCoordinate = 1 << 28;

// Truncates towards zero. Unlike a cast it is defined for any value: it stops at kMaxCoordinate and gives 0 for NaN.
constexpr int32_t truncateCoordinate(double value) {
  if (value > -kMaxCoordinate && value < kMaxCoordinate) return static_cast<int32_t>(value);
  if (value > 0) return kMaxCoordinate;
  return value < 0 ? -kMaxCoordinate : 0;
}

// The same, but to the nearest integer, halves away from zero.
constexpr int32_t roundCoordinate(float value) { return truncateCoordinate(double{value} + (value < 0 ? -0.5 : 0.5)); }

}  // namespace Gdiplus
