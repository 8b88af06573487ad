#include <bitset>
#include <optional>

#include "ruleengine/base/smart_string.h"

namespace {

// A set of characters and how often in a row it matches.
struct Element {
  std::bitset<256> characters;
  size_t least = 1;
  size_t most = 1;
};

struct Pattern {
  bool anchoredAtStart = false;
  bool anchoredAtEnd = false;
  std::vector<Element> elements;
};

bool take(std::string_view& text, char c) {
  if (!text.starts_with(c)) return false;
  text.remove_prefix(1);
  return true;
}

// Nothing for a class that is not closed.
std::optional<Element> takeElement(std::string_view& text) {
  Element element;
  if (take(text, '.')) {
    element.characters.set();
  } else if (take(text, '[')) {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The '^' of a negated class is one of its characters too.
    for (const unsigned char c : text.substr(0, close)) element.characters.set(c);
    if (text.starts_with('^')) element.characters.flip();
    text.remove_prefix(close + 1);
  } else {
    take(text, '\\');
    element.characters.set(static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
    if (take(text, '?')) return Element{element.characters, 0, 1};
  }
  if (take(text, '*')) return Element{element.characters, 0, SIZE_MAX};
  if (take(text, '+')) return Element{element.characters, 1, SIZE_MAX};
  return element;
}

std::optional<Pattern> parsePattern(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Pattern pattern;
  pattern.anchoredAtStart = take(text, '^');
  while (!text.empty() && text != "\\" && text != "$") {
    const std::optional<Element> element = takeElement(text);
    if (!element) return std::nullopt;
    pattern.elements.push_back(*element);
  }
  pattern.anchoredAtEnd = text == "$";
  return pattern;
}

// How many characters the pattern takes from the front of the text.
std::optional<size_t> matchFront(const Pattern& pattern, std::string_view text) {
  size_t matched = 0;
  for (const Element& element : pattern.elements) {
    size_t count = 0;
    while (count < element.most && matched < text.size() && element.characters[static_cast<uint8_t>(text[matched])]) {
      ++count;
      ++matched;
    }
    if (count < element.least) return std::nullopt;
  }
  if (pattern.anchoredAtEnd && matched != text.size()) return std::nullopt;
  return matched;
}

}  // namespace

bool C_SmartString::match(View pattern, uint32_t& start, uint32_t& end) const {
  const std::optional<Pattern> parsed = parsePattern(pattern);
  if (!parsed) return false;
  const View text = view().substr(0, end != 0 ? end : length());
  for (uint32_t at = start; at <= text.size(); ++at) {
    if (const std::optional<size_t> matched = matchFront(*parsed, text.substr(at))) {
      start = at;
      end = *matched != 0 ? at + *matched : 0;
      return true;
    }
    if (parsed->anchoredAtStart) break;
  }
  return false;
}
