#pragma once

#include <bit>
#include <cstdint>

enum class ValueType : uint32_t {
  None = 0,
  Unsigned = 1,
  Signed = 2,
  Float = 3,
  Angle = 4,  // a float, in degrees
  ObjectId = 5,
  OpenHigh = 20,  // "*" as the upper end of a range
  OpenLow = 21,   // "*" as the lower end
};

constexpr bool isFloatType(ValueType type) { return type == ValueType::Float || type == ValueType::Angle; }

// A number of a script, or the result of an expression. Without initialisers, because it lives on the parser's stack.
struct TypedValue {
  static constexpr TypedValue ofUnsigned(uint32_t value) { return {ValueType::Unsigned, value}; }
  static constexpr TypedValue ofSigned(int32_t value) { return {ValueType::Signed, static_cast<uint32_t>(value)}; }
  static constexpr TypedValue ofFloat(float value, ValueType type = ValueType::Float) {
    return {type, std::bit_cast<uint32_t>(value)};
  }
  static constexpr TypedValue openHigh() { return {ValueType::OpenHigh, 0}; }
  static constexpr TypedValue openLow() { return {ValueType::OpenLow, 0}; }

  constexpr int32_t asSigned() const { return static_cast<int32_t>(bits); }
  constexpr float asFloat() const { return std::bit_cast<float>(bits); }
  constexpr bool isOpen() const { return type == ValueType::OpenHigh || type == ValueType::OpenLow; }

  // The exact value, whatever the type. An open end is the largest float or its negative.
  double number() const;

  ValueType type;
  uint32_t bits;
};

// Both ends belong to the range.
struct ValueRange {
  bool isOrdered() const { return low.isOpen() || high.isOpen() || low.number() <= high.number(); }

  TypedValue low;
  TypedValue high;
};

// Integers keep their bits among each other, floats are truncated toward zero, and an open end becomes the target's
// extreme. A target that is no number type is logged and leaves the bits alone.
TypedValue castNumber(TypedValue value, ValueType target);

// The same with the value multiplied by `factor`; integers are rounded and saturate.
TypedValue castNumber(TypedValue value, ValueType target, float factor);
