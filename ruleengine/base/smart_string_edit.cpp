#include <string>

#include "ruleengine/base/number_parsing.h"
#include "ruleengine/base/smart_string.h"

namespace {

std::vector<std::string_view> splitItems(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  while (!text.empty()) {
    items.push_back(text.substr(0, text.find(separator)));
    text.remove_prefix(std::min(items.back().size() + 1, text.size()));
  }
  return items;
}

template <class Number>
smartmptr<Number> splitToList(const C_SmartString& text, char separator, Number (*parse)(std::string_view, int),
                              int base) {
  const std::vector<std::string_view> items = splitItems(text, separator);
  smartmptr<Number> list;
  if (Number* next = list.extend(items.size())) {
    for (const std::string_view item : items) *next++ = parse(item, base);
  }
  return list;
}

std::vector<uint16_t> splitToWords(std::string_view text, char separator) {
  std::vector<uint16_t> words;
  for (const std::string_view item : splitItems(text, separator)) words.push_back(parseULong(item));
  return words;
}

}  // namespace

uint32_t C_SmartString::countChar(char c, uint32_t from, uint32_t to) const {
  const uint32_t end = std::min(to, findChar('\0', from));
  return from < end ? std::count(data() + from, data() + end, c) : 0;
}

C_SmartString C_SmartString::token(char separator, uint32_t& end, uint32_t from) const {
  end = findChar(separator, from);
  return substring(from, end);
}

C_SmartString C_SmartString::baseName() const {
  const uint32_t separator = findLastChar('\\');
  const uint32_t begin = separator < length() ? separator + 1 : 0;
  const uint32_t dot = findLastChar('.');
  return substring(begin, dot >= begin ? dot : length());
}

bool C_SmartString::replaceRange(uint32_t begin, uint32_t end, View replacement) {
  if (begin > end || end > length()) return false;
  const size_t newLength = length() - (end - begin) + replacement.size();
  C_SmartString result;
  if (newLength > kMaxLength || !result.allocate(newLength, allocator())) return false;
  result.appendString(view().substr(0, begin)).appendString(replacement).appendString(view().substr(end));
  *this = std::move(result);
  return true;
}

C_SmartString C_SmartString::replaceAll(View pattern, View replacement) const {
  if (pattern.empty() || find(pattern) == length()) return *this;

  // Built back to front, the way the occurrences are found.
  std::string reversed;
  View rest = view();
  for (size_t at = rest.rfind(pattern); at != View::npos; at = rest.rfind(pattern)) {
    const View kept = rest.substr(at + pattern.size());
    reversed.append(kept.rbegin(), kept.rend()).append(replacement.rbegin(), replacement.rend());
    if (reversed.size() > kMaxLength) return *this;
    rest = rest.substr(0, at);
  }
  const std::string text = std::string(rest).append(reversed.rbegin(), reversed.rend());
  C_SmartString result(text, allocator());
  return result.length() == text.size() ? result : *this;
}

bool C_SmartString::replaceChar(char from, char to) {
  char* text = findChar(from) < length() ? writableData() : nullptr;
  if (text) std::replace(text, text + length(), from, to);
  return text != nullptr;
}

smartmptr<int32_t> C_SmartString::splitToInts(char separator) const {
  return splitToList(*this, separator, parseLong, 10);
}

smartmptr<uint32_t> C_SmartString::splitToUnsigned(char separator) const {
  return splitToList(*this, separator, parseULong, 0);
}

std::vector<uint16_t> C_SmartString::splitToU16(char separator) const { return splitToWords(view(), separator); }

std::vector<std::pair<uint32_t, std::vector<uint16_t>>> C_SmartString::splitToPairs(char separator,
                                                                                    char innerSeparator) const {
  std::vector<std::pair<uint32_t, std::vector<uint16_t>>> pairs;
  for (const View item : splitItems(view(), separator)) {
    const View key = item.substr(0, item.find(innerSeparator));
    const View values = item.substr(std::min(key.size() + 1, item.size()));
    pairs.emplace_back(parseULong(key), splitToWords(values, innerSeparator));
  }
  return pairs;
}
