/*
 * Converts names between written forms one character at a time. One helper splits words at
 * capitals, the other raises the first character after a word boundary.
 */
#include "ruleengine/vcd/attributes/name_case.h"

#include <utility>

namespace {

// Not <cctype>: its answers depend on the host's locale.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char toLower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char toUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void appendSeparated(std::string& out, char c, char separator) {
  // A capital at the very start gets a separator too.
  if (isUpper(c)) out += separator;
  out += toLower(c);
}

void appendCapitalisedOnce(std::string& out, char c, bool& capitalise) {
  // The flag is cleared by whichever character comes next, even a digit that has no upper case.
  out += std::exchange(capitalise, false) ? toUpper(c) : c;
}

}  // namespace

void appendSnakeCase(std::string& out, char c) { appendSeparated(out, c, '_'); }

void appendSpacedLowerCase(std::string& out, char c) { appendSeparated(out, c, ' '); }

void appendDisplayCase(std::string& out, char c, bool& capitalise) {
  // The flag stays as it is here, so later words remain in lower case.
  if (c == '_') {
    out += ' ';
  } else {
    appendCapitalisedOnce(out, c, capitalise);
  }
}

void appendCamelCase(std::string& out, char c, bool& capitalise) {
  if (c == '_' || c == ' ') {
    capitalise = true;
  } else {
    appendCapitalisedOnce(out, c, capitalise);
  }
}

std::string toLowerCamelCase(std::string_view name) {
  if (name.empty()) return {};
  std::string out(1, toLower(name.front()));
  bool capitalise = false;
  for (const char c : name.substr(1)) appendCamelCase(out, c, capitalise);
  return out;
}
