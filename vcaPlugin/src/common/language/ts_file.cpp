/*
 * Walks through the content tag by tag and keeps the latest context and source until a translation
 * completes an entry. nextElement() shortens the view it is given, so each call goes on where the
 * last one stopped. The elements are mere views into the content; the entries own copies.
 */
#include "vcaPlugin/src/common/language/ts_file.h"

#include <optional>

namespace {

constexpr size_t kMaxContextName = 31;
constexpr size_t kMaxText = 1023;
constexpr size_t kNotFound = std::string_view::npos;

// One pass from left to right: what has been replaced is not looked at again.
std::string replaced(std::string_view text, std::string_view from, char to) {
  std::string result;
  while (!text.empty()) {
    const bool matches = text.starts_with(from);
    result += matches ? to : text.front();
    text.remove_prefix(matches ? from.size() : 1);
  }
  return result;
}

struct Element {
  std::string_view tag;   // between '<' and '>'
  std::string_view text;  // from there to the next '<'
};

// Moves `rest` behind the next opening or closing tag. A tag that is empty ("/>") or unfinished hides the rest of its
// line.
std::optional<Element> nextElement(std::string_view& rest) {
  for (;;) {
    const size_t open = rest.find('<');
    const size_t close = rest.find_first_of(">\n", open);
    // Without a '<', `open` is npos and the search from there finds nothing either, so this one
    // test covers both cases.
    if (close == kNotFound) return std::nullopt;
    if (rest[close] == '>' && rest[close - 1] != '/') {
      const std::string_view tag = rest.substr(open + 1, close - open - 1);
      rest.remove_prefix(close + 1);
      return Element{tag, rest.substr(0, rest.find('<'))};
    }
    const size_t lineEnd = rest.find('\n', close);
    if (lineEnd == kNotFound) return std::nullopt;
    rest.remove_prefix(lineEnd);
  }
}

// The limit counts raw bytes, before line ends and entities are shortened.
std::string plainText(std::string_view raw) { return unescapeTsText(replaced(raw.substr(0, kMaxText), "\r\n", '\n')); }

}  // namespace

std::string unescapeTsText(std::string_view text) { return replaced(replaced(text, "&gt;", '>'), "&lt;", '<'); }

std::vector<TsEntry> parseTsFile(std::string_view content) {
  std::vector<TsEntry> entries;
  std::optional<std::string> context;
  std::string source;
  while (const std::optional<Element> element = nextElement(content)) {
    // Comparing prefixes lets a tag carry attributes. Closing tags begin with '/' and so match
    // none of the three.
    if (element->tag.starts_with("name")) {
      // A name over 31 bytes is not cut to that length but dropped, while the translations behind
      // it are still collected.
      context = element->text.size() <= kMaxContextName ? element->text : "";
    } else if (element->tag.starts_with("source")) {
      source = plainText(element->text);
    } else if (element->tag.starts_with("transl") && context && !element->text.empty()) {
      entries.push_back({*context, source, plainText(element->text)});
    }
  }
  return entries;
}
