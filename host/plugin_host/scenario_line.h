#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows/messages.h"

namespace host {

// Takes the words of one line from left to right. What is missing or malformed throws Failure, which calls it `what`.
class ScenarioLine {
 public:
  explicit ScenarioLine(std::string_view line);

  bool atEnd() const { return m_rest.empty(); }
  void expectEnd() const;

  std::string word(std::string_view what);
  // All that is left, inner blanks included.
  std::string rest(std::string_view what);
  // Decimal, or hexadecimal behind "0x".
  uint32_t number(std::string_view what);
  platform::Point point();

 private:
  int64_t integer(std::string_view what, int64_t min, int64_t max);

  std::string_view m_rest;
};

}  // namespace host
