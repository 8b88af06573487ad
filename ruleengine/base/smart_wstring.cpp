#include "ruleengine/base/smart_wstring.h"

#include <string>
#include <vector>

#include "platform/text/unicode.h"
#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/smart_string.h"
#include "ruleengine/base/wide_format.h"

namespace {

using View = std::u16string_view;

bool contains(View text, View part) { return text.find(part) < text.size(); }

class Query {
 public:
  explicit Query(View query) : m_whole(query) {
    for (View rest = query; !rest.empty();) {
      const size_t open = rest.find(u'"');
      const size_t close = open == View::npos ? open : rest.find(u'"', open + 1);
      if (close == View::npos) {
        addWords(rest);
        break;
      }
      View before = rest.substr(0, open);
      add(before, rest.substr(open + 1, close - open - 1));
      if (before.ends_with(u'=') || before.ends_with(u'-')) before.remove_suffix(1);
      addWords(before);
      rest.remove_prefix(close + 1);
    }
  }

  bool accepts(View text) const {
    if (m_required.empty() && m_excluded.empty() && m_exact.empty()) return contains(text, m_whole);
    const auto occurs = [text](View part) { return contains(text, part); };
    return std::all_of(m_required.begin(), m_required.end(), occurs) &&
           std::none_of(m_excluded.begin(), m_excluded.end(), occurs) &&
           (m_exact.empty() || std::find(m_exact.begin(), m_exact.end(), text) != m_exact.end());
  }

 private:
  void add(View before, View term) {
    (before.ends_with(u'=') ? m_exact : before.ends_with(u'-') ? m_excluded : m_required).push_back(term);
  }

  void addWords(View segment) {
    constexpr View kBlankAndSigns = u" -=+";
    for (size_t begin = segment.find_first_not_of(kBlankAndSigns); begin != View::npos;) {
      const size_t end = std::min(segment.find(u' ', begin), segment.size());
      add(segment.substr(0, begin), segment.substr(begin, end - begin));
      begin = segment.find_first_not_of(kBlankAndSigns, end);
    }
  }

  View m_whole;
  std::vector<View> m_required;
  std::vector<View> m_excluded;
  std::vector<View> m_exact;
};

}  // namespace

C_SmartWString C_SmartWString::fromUtf8(std::string_view text) { return C_SmartWString(platform::toUtf16(text)); }

C_SmartWString C_SmartWString::fromInt(int32_t value) { return fromUtf8(std::to_string(value)); }

C_SmartWString C_SmartWString::fromUnsigned(uint32_t value) { return fromUtf8(std::to_string(value)); }

C_SmartWString C_SmartWString::fromFloat(double value, uint32_t decimals, char decimalCharacter) {
  return fromUtf8(C_SmartString::fromFloat(value, decimals, decimalCharacter));
}

float C_SmartWString::toFloat(View text) { return static_cast<float>(platform::parseDouble(platform::toUtf8(text))); }

bool C_SmartWString::appendNarrow(std::string_view bytes) {
  if (bytes.empty()) return true;
  char16_t* units = bytes.size() <= freeSpace() ? extend(bytes.size()) : nullptr;
  if (!units) return false;
  for (const char byte : bytes) *units++ = static_cast<char16_t>(static_cast<int8_t>(byte));
  return true;
}

bool C_SmartWString::appendFormat(const char16_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::optional<std::u16string> text = vformatWide(format, arguments);
  va_end(arguments);
  return text && !text->empty() && text->size() < freeSpace() && appendN(text->data(), text->size());
}

bool C_SmartWString::writeTo(C_VCDBitWriter& writer) const {
  return writer.putU32(length()) && std::all_of(begin(), end(), [&](char16_t unit) { return writer.putU16(unit); });
}

bool C_SmartWString::readFrom(C_VCDBitReader& reader) {
  uint32_t count = 0;
  C_SmartWString text;
  if (!reader.readU32(count) || count > kMaxLength || !text.allocate(count + 1)) return false;
  for (uint16_t unit = 0; text.length() < count && reader.readU16(unit);) *text.extend(1) = unit;
  *this = std::move(text);
  return length() == count;
}

bool C_SmartWString::matches(const C_SmartWString& query, MatchMode mode) const {
  switch (mode) {
    case MatchMode::Equals: return *this == query;
    case MatchMode::Contains: return contains(view(), query);
    case MatchMode::Query: return Query(query).accepts(view());
  }
  return false;
}
