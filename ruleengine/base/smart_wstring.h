#pragma once

#include "ruleengine/base/smart_text.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// The UTF-16 string value: 6 units inline. See smartmptr for storage and SmartText for the common operations.
class C_SmartWString : public SmartText<char16_t, C_SmartWString> {
 public:
  // Any other number matches nothing.
  enum class MatchMode { Equals = 0, Contains = 2, Query = 6 };

  using SmartText::SmartText;

  // Ill-formed sequences become U+FFFD; a null text gives the empty string.
  static C_SmartWString fromUtf8(std::string_view text);
  static C_SmartWString fromUtf8(const char* text) { return fromUtf8(std::string_view(text ? text : "")); }
  static C_SmartWString fromUnits(const char16_t* units, size_t count) { return fromBuffer(units, count); }
  static C_SmartWString fromInt(int32_t value);
  static C_SmartWString fromUnsigned(uint32_t value);
  static C_SmartWString fromFloat(double value, uint32_t decimals, char decimalCharacter);

  // The leading number, 0 when there is none.
  float toFloat() const { return toFloat(view()); }
  static float toFloat(View text);

  // The next two never grow the value: they give false and change nothing when the free space does not do.

  // Sign-extends each byte; nothing is decoded.
  bool appendNarrow(std::string_view bytes);

  // See formatWide(). The text and its terminator must fit, and an empty text gives false.
  bool appendFormat(const char16_t* format, ...);

  // A u32 count, then the units as u16. After a cut input the value holds the units that were there.
  bool writeTo(C_VCDBitWriter& writer) const;
  bool readFrom(C_VCDBitReader& reader);

  // A Query is words and "quoted phrases" that must all occur; one after '-' must not occur, and the text must equal
  // one of those after '='. A query of nothing but blanks and signs must occur as it stands.
  bool matches(const C_SmartWString& query, MatchMode mode) const;
};

static_assert(sizeof(C_SmartWString) == 16);
