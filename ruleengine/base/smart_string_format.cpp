#include <array>
#include <string>

#include "ruleengine/base/number_parsing.h"
#include "ruleengine/base/smart_string.h"
#include "ruleengine/base/utf_conversion.h"

namespace {

constexpr std::string_view kDigits = "0123456789";

struct XmlEntity {
  std::string_view character;
  std::string_view entity;
};

// Unescaping goes from last to first, so that a decoded ampersand never forms a new entity.
constexpr std::array<XmlEntity, 6> kXmlEntities = {
    {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\xA7", "&sect;"}, {"\"", "&quot;"}, {"'", "&apos;"}}};
constexpr std::string_view kNotInXml = "\x0C\x0E\x1B";

bool isIntegerText(std::string_view text) {
  const bool hasSign = text.starts_with('+') || text.starts_with('-');
  return !text.empty() && text.find_first_not_of(kDigits, hasSign ? 1 : 0) == std::string_view::npos;
}

C_SmartString tidyNumber(std::span<char> printed, char decimalCharacter) {
  std::replace_if(
      printed.begin(), printed.end(), [](char c) { return c == ',' || c == '.'; }, decimalCharacter);
  const char* text = printed.data();
  while (*text == ' ') ++text;
  return C_SmartString::fromCString(text);
}

C_SmartString shiftLetters(const C_SmartString& source, char fromA, char toA) {
  std::string text(source.view());
  for (char& c : text) {
    if (c == '\0') break;
    if (c >= fromA && c < fromA + 26) c += toA - fromA;
  }
  return C_SmartString(text, source.allocator());
}

}  // namespace

bool C_SmartString::appendFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const bool appended = appendFormatList(format, arguments);
  va_end(arguments);
  return appended;
}

// Formats aside, because an argument may point into this value.
bool C_SmartString::appendFormatList(const char* format, va_list arguments) {
  std::array<char, 256> shortText;
  const int printed = platform::vprintTo(shortText, format, arguments);
  if (printed < 0 || static_cast<uint32_t>(printed) > kMaxLength) return false;
  const size_t count = printed;
  if (count < shortText.size()) return appendN(shortText.data(), count);

  std::vector<char> longText(count + 1);
  platform::vprintTo(longText, format, arguments);
  return appendN(longText.data(), count);
}

C_SmartString& C_SmartString::appendSize(size_t value) {
  appendFormat("%zu", value);
  return *this;
}

bool C_SmartString::appendUtf16(const char16_t* units, uint32_t maximum) {
  if (maximum == 0) maximum = kMaxLength;
  std::string bytes;
  for (uint32_t i = 0; units && i < maximum && units[i] != 0; ++i) bytes += Utf8Unit(units[i]).bytes();
  return appendN(bytes.data(), bytes.size());
}

C_SmartString C_SmartString::fromUtf16(const char16_t* units) {
  C_SmartString text;
  text.appendWide(units);
  return text;
}

C_SmartString C_SmartString::fromUnsigned(uint32_t value) { return C_SmartString(std::to_string(value)); }

C_SmartString C_SmartString::fromHex(uint32_t value, uint32_t byteCount) {
  C_SmartString digits;
  digits.appendFormat("%08X", value);
  return digits.tail(2 * (sizeof value - std::min<size_t>(byteCount, sizeof value)));
}

C_SmartString C_SmartString::fromDouble(double value, const char* format) {
  std::array<char, 64> printed = {};
  platform::printTo(printed, format, value);
  return tidyNumber(printed, '.');
}

C_SmartString C_SmartString::fromFloat(double value, uint32_t decimals, char decimalCharacter) {
  // A double has no digits beyond this place.
  constexpr uint32_t kMaxDecimals = 1074;
  std::array<char, 32> printed = {};
  platform::printTo(printed, "%.*f", static_cast<int>(std::min(decimals, kMaxDecimals)), value);
  return tidyNumber(printed, decimalCharacter);
}

int32_t C_SmartString::toLong() const { return parseLong(view()); }

uint32_t C_SmartString::toULongBase(int base) const { return parseULong(view(), base); }

bool C_SmartString::isInteger() const { return isIntegerText(view()); }

bool C_SmartString::isNumber() const {
  if (isEmpty() || findFirstOf("0123456789+-,.") != 0) return false;
  const uint32_t stop = findFirstNotOf("0123456789,.", 1);
  if (stop == length()) return true;
  return (view()[stop] == 'e' || view()[stop] == 'E') && isIntegerText(view().substr(stop + 1));
}

// One pass, so that a text too long to escape comes out empty rather than half escaped.
C_SmartString C_SmartString::escapeXml() const {
  std::string escaped;
  for (const char c : view()) {
    const auto* const match = std::find_if(kXmlEntities.begin(), kXmlEntities.end(),
                                           [c](const XmlEntity& entry) { return entry.character.front() == c; });
    if (match != kXmlEntities.end()) {
      escaped += match->entity;
    } else if (kNotInXml.find(c) == std::string_view::npos) {
      escaped += c;
    }
  }
  return C_SmartString(escaped, allocator());
}

C_SmartString C_SmartString::unescapeXml() const {
  C_SmartString text = *this;
  for (auto entry = kXmlEntities.rbegin(); entry != kXmlEntities.rend(); ++entry) {
    text = text.replaceAll(entry->entity, entry->character);
  }
  return text;
}

C_SmartString C_SmartString::toLower() const { return shiftLetters(*this, 'A', 'a'); }

C_SmartString C_SmartString::toUpper() const { return shiftLetters(*this, 'a', 'A'); }
