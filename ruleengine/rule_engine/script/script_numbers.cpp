#include "ruleengine/rule_engine/script/script_numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ruleengine/base/saturate.h"

namespace {

template <class T>
T scaleToUnsigned(TypedValue number, uint32_t factor) {
  if (number.type == ValueType::OpenLow) return 0;
  const bool usable = isUnsignedNumber(number) || (isFloatNumber(number) && number.asFloat() >= 0);
  return usable ? roundTo<T>(number.number() * factor) : std::numeric_limits<T>::max();
}

// Too many digits give the largest value.
uint32_t readDigits(std::string_view digits, int base) {
  uint32_t value = UINT32_MAX;
  std::from_chars(digits.begin(), digits.end(), value, base);
  return value;
}

}  // namespace

uint32_t readUnsigned(std::string_view digits) {
  int base = digits.starts_with('0') ? 8 : 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  return readDigits(digits, base);
}

uint32_t readDecimal(std::string_view digits) { return readDigits(digits, 10); }

int32_t readSigned(std::string_view text) {
  int32_t value = INT32_MIN;
  std::from_chars(text.begin(), text.end(), value);
  return value;
}

float readFloat(std::string_view text) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  // What stays when not even a double can hold the number.
  double value = text[text.find_first_not_of('0')] == '.' ? 0 : kLargest;
  std::from_chars(text.begin(), text.end(), value);
  value = std::min(value, kLargest);
  return static_cast<float>(negative ? -value : value);
}

float toFloat(TypedValue number) { return static_cast<float>(number.number()); }
uint32_t toUnsigned(TypedValue number) { return scaleToUnsigned<uint32_t>(number, 1); }
uint32_t toMilli(TypedValue number) { return scaleToUnsigned<uint32_t>(number, 1000); }
uint16_t toCenti(TypedValue number) { return scaleToUnsigned<uint16_t>(number, 100); }

uint8_t toByte(TypedValue number) {
  return isUnsignedNumber(number) ? static_cast<uint8_t>(number.bits) : scaleToUnsigned<uint8_t>(number, 1);
}

ValueType typesCompatible(ValueType left, ValueType right) {
  if (left == ValueType::None || right == ValueType::None) return ValueType::None;
  if ((left == ValueType::ObjectId) != (right == ValueType::ObjectId)) return ValueType::None;
  const auto width = [](ValueType type) { return type == ValueType::OpenLow ? 0 : static_cast<uint32_t>(type); };
  return width(left) >= width(right) ? left : right;
}
