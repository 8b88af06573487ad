/*
 * Reads a line word by word from a view that shrinks from the left, so the caller's text must
 * outlive the object. The view is kept without outer blanks, which lets an empty one mean the end.
 * Numbers and points are built on word(), and that on rest(), where a missing word is refused.
 */
#include "host/plugin_host/scenario_line.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "host/plugin_host/failure.h"

namespace host {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view withoutOuterBlanks(std::string_view text) {
  // For blanks alone, min() turns npos into the size, and npos + 1 below wraps to 0, so the result
  // is empty.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

ScenarioLine::ScenarioLine(std::string_view line) : m_rest(withoutOuterBlanks(line)) {}

void ScenarioLine::expectEnd() const {
  if (!atEnd()) throw Failure(fmt::format("unexpected \"{}\"", m_rest));
}

std::string ScenarioLine::rest(std::string_view what) {
  if (atEnd()) throw Failure(fmt::format("{} is missing", what));
  return std::string(std::exchange(m_rest, {}));
}

std::string ScenarioLine::word(std::string_view what) {
  // Kept because rest() empties m_rest: "move 10 20" gives "move" and leaves "10 20".
  const std::string_view line = m_rest;
  std::string first = rest(what).substr(0, line.find_first_of(kBlanks));
  m_rest = withoutOuterBlanks(line.substr(first.size()));
  return first;
}

int64_t ScenarioLine::integer(std::string_view what, int64_t min, int64_t max) {
  const std::string text = word(what);
  const bool isHex = text.starts_with("0x") || text.starts_with("0X");
  const char* end = text.data() + text.size();
  int64_t value = 0;
  // from_chars takes no "0x" itself and stops at the first letter that is no digit, so "12a" fails
  // the check against end.
  const auto result = std::from_chars(text.data() + (isHex ? 2 : 0), end, value, isHex ? 16 : 10);
  if (result.ec != std::errc() || result.ptr != end || value < min || value > max) {
    throw Failure(fmt::format("{} must be a number from {} to {}, not \"{}\"", what, min, max, text));
  }
  return value;
}

uint32_t ScenarioLine::number(std::string_view what) { return static_cast<uint32_t>(integer(what, 0, UINT32_MAX)); }

platform::Point ScenarioLine::point() {
  // Braces evaluate from left to right, so X is taken before Y.
  return {static_cast<int32_t>(integer("X", INT16_MIN, INT16_MAX)),
          static_cast<int32_t>(integer("Y", INT16_MIN, INT16_MAX))};
}

}  // namespace host
