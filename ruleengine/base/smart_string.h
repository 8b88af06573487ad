#pragma once

#include <cstdarg>
#include <utility>
#include <vector>

#include "platform/text/c_locale.h"
#include "ruleengine/base/smart_text.h"

// The 8-bit string value: 13 characters inline. See smartmptr for storage and SmartText for the common operations.
// Numbers are written and read with '.' as the decimal point.
class C_SmartString : public SmartText<char, C_SmartString> {
 public:
  using SmartText::SmartText;

  // False, with the text unchanged, when formatting fails or the result cannot be held.
  [[gnu::format(printf, 2, 3)]] bool appendFormat(const char* format, ...);
  bool appendFormatList(const char* format, va_list arguments);
  C_SmartString& appendSize(size_t value);

  // Zero-terminated UTF-16 as UTF-8, each surrogate on its own; at most maximum units, 0 meaning 65535. Null is empty.
  bool appendUtf16(const char16_t* units, uint32_t maximum);
  bool appendWide(const char16_t* units) { return appendUtf16(units, 0); }
  static C_SmartString fromUtf16(const char16_t* units);

  static C_SmartString fromUnsigned(uint32_t value);

  // The low byteCount (0 to 4) bytes, two upper-case digits each.
  static C_SmartString fromHex(uint32_t value, uint32_t byteCount);

  // Through a printf format, cut to 63 characters, without leading blanks and with '.' for every ','.
  static C_SmartString fromDouble(double value, const char* format);

  // Fixed notation, cut to 31 characters.
  static C_SmartString fromFloat(double value, uint32_t decimals, char decimalCharacter);

  // The leading number, 0 when there is none; see number_parsing.h. toULong() takes the base from the prefix.
  int32_t toLong() const;
  uint32_t toULong() const { return toULongBase(0); }
  uint32_t toULongBase(int base) const;
  double toDouble(platform::Locale locale = nullptr) const { return platform::parseDouble(view(), locale); }
  float toFloat(platform::Locale locale = nullptr) const { return static_cast<float>(toDouble(locale)); }

  // Digits after an optional sign. A lone sign passes.
  bool isInteger() const;

  // Digits, ',' and '.' after an optional sign, then perhaps 'e' or 'E' and an integer.
  bool isNumber() const;

  // Escaping also drops the bytes 0x0C, 0x0E and 0x1B, which XML cannot carry.
  C_SmartString escapeXml() const;
  C_SmartString unescapeXml() const;

  // ASCII letters, up to the first zero character.
  C_SmartString toLower() const;
  C_SmartString toUpper() const;

  // The last occurrence that starts at or before from.
  uint32_t findLastChar(char c, uint32_t from = kEnd) const { return position(view().rfind(c, from)); }
  uint32_t findLast(View pattern, uint32_t from = kEnd) const { return position(view().rfind(pattern, from)); }

  // Counts in [from, to), stopping at a zero character.
  uint32_t countChar(char c, uint32_t from = 0, uint32_t to = kEnd) const;
  bool endsWith(View suffix) const { return view().ends_with(suffix); }

  C_SmartString tail(uint32_t index) const { return substring(index, kEnd); }

  // Without the pattern, before() gives the whole text and afterLast() the empty one.
  C_SmartString before(View pattern) const { return substring(0, find(pattern)); }
  C_SmartString afterLast(View pattern) const { return tail(findLast(pattern) + pattern.size()); }

  // The item that starts at from; the next one starts at end + 1.
  C_SmartString token(char separator, uint32_t& end, uint32_t from) const;

  // What follows the last backslash, without its extension.
  C_SmartString baseName() const;

  // False, with the text unchanged, when [begin, end) is not in the text or the result cannot be held.
  bool replaceRange(uint32_t begin, uint32_t end, View replacement);

  // Occurrences are taken from the end backwards and do not overlap. The text itself when the result cannot be held.
  C_SmartString replaceAll(View pattern, View replacement) const;

  // True when at least one character was replaced.
  bool replaceChar(char from, char to);

  // A separator at the very end opens no item; an empty item gives 0. Only splitToInts() ignores base prefixes.
  smartmptr<int32_t> splitToInts(char separator) const;
  smartmptr<uint32_t> splitToUnsigned(char separator) const;
  std::vector<uint16_t> splitToU16(char separator) const;

  // "5,1,2;6,3" with ';' and ',' gives {5, {1, 2}} and {6, {3}}.
  std::vector<std::pair<uint32_t, std::vector<uint16_t>>> splitToPairs(char separator, char innerSeparator) const;

  // Searches [start, end), or from start on when end is 0, and sets both to the match; an empty match has end 0.
  // A pattern knows a leading '^', a final '$', '.', '\' before a literal, classes "[abc]" and "[^abc]" without ranges,
  // '?' after a literal, and '*' and '+', which are greedy and never give characters back.
  bool match(View pattern, uint32_t& start, uint32_t& end) const;
};

static_assert(sizeof(C_SmartString) == 16);
