#pragma once

#include <cstdint>
#include <string_view>

#include "ruleengine/rule_engine/rules/typed_value.h"

// Reading numbers from the text that the scanner has matched. They saturate at 32 bits.

// A leading 0 means octal, and "0x" hexadecimal. Reading ends at the first digit that the base lacks.
uint32_t readUnsigned(std::string_view digits);
// Decimal digits, whatever they start with.
uint32_t readDecimal(std::string_view digits);
// A minus sign and decimal digits.
int32_t readSigned(std::string_view text);
// An optional sign and digits on both sides of a point.
float readFloat(std::string_view text);

// Converting numbers for the options that take them. Where an unsigned value is needed, one that is negative or too
// large gives the largest value, as does the open high end; the open low end gives 0.

float toFloat(TypedValue number);
uint32_t toUnsigned(TypedValue number);
// Seconds to milliseconds.
uint32_t toMilli(TypedValue number);
uint16_t toCenti(TypedValue number);
// Of an integer, the low byte.
uint8_t toByte(TypedValue number);

constexpr bool isUnsignedNumber(TypedValue number) { return number.type == ValueType::Unsigned; }
constexpr bool isFloatNumber(TypedValue number) { return number.type == ValueType::Float; }

// The type in which two operands meet: the wider one, or None when they do not go together.
ValueType typesCompatible(ValueType left, ValueType right);
