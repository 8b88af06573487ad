/*
 * Looks up settings in a text file made of headings in brackets and lines of the form name=value.
 * Both queries go through findValue(), which returns the raw text, and then sort it by type: text
 * that begins with the dword prefix is a number, all other text a string. Nothing is kept between
 * calls.
 */
#include "platform/registry/registry.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";

std::string_view trim(std::string_view text) {
  // The carriage return is included because getline() leaves it on lines that end in CR LF.
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Only the letters A to Z are folded, whatever the locale.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::string> findValue(RegistryRoot root, std::string_view subKey, std::string_view name) {
  const char* path = std::getenv("ZOR_REGISTRY");
  if (!path) return std::nullopt;
  std::string heading = root == RegistryRoot::CurrentUser ? "[HKEY_CURRENT_USER\\" : "[HKEY_LOCAL_MACHINE\\";
  heading.append(subKey).append("]");

  std::optional<std::string> value;
  bool inKey = false;
  std::ifstream file(path);
  for (std::string rawLine; std::getline(file, rawLine);) {
    const std::string_view line = trim(rawLine);
    // The first equals sign divides the line, so "Path=a=b" has the value "a=b".
    const size_t equals = line.find('=');
    if (line.starts_with('[')) {
      // Each heading switches the key on or off, so a key may occur in several places.
      inKey = equalIgnoringCase(line, heading);
    } else if (inKey && equals != std::string_view::npos && equalIgnoringCase(trim(line.substr(0, equals)), name)) {
      // The loop goes on after a match, which lets a later one replace it.
      value = trim(line.substr(equals + 1));
    }
  }
  return value;
}

}  // namespace

std::optional<uint32_t> queryRegistryDword(RegistryRoot root, std::string_view subKey, std::string_view name) {
  const std::optional<std::string> value = findValue(root, subKey, name);
  // The prefix is matched exactly, so a value beginning with "DWORD:" is text.
  if (!value || !value->starts_with(kDwordPrefix)) return std::nullopt;
  uint32_t number = 0;
  const char* end = value->data() + value->size();
  const std::from_chars_result parsed = std::from_chars(value->data() + kDwordPrefix.size(), end, number, 16);
  // The digits must reach the end of the value: "dword:0002000c" gives 131084, while "dword:",
  // "dword:1g" and numbers over 32 bits give nothing.
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return number;
}

std::optional<std::string> queryRegistryText(RegistryRoot root, std::string_view subKey, std::string_view name) {
  std::optional<std::string> value = findValue(root, subKey, name);
  if (value && value->starts_with(kDwordPrefix)) return std::nullopt;
  return value;
}

}  // namespace platform
