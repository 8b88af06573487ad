/*
 * parseInteger reads a sign and a 64-bit magnitude without fitting them to a result type;
 * parseLong and parseULong then saturate and apply the sign, each by its own 32-bit rule.
 */
#include "ruleengine/base/number_parsing.h"

#include <algorithm>
#include <charconv>

namespace {

struct Integer {
  bool negative = false;
  uint64_t magnitude = 0;
};

Integer parseInteger(std::string_view text, int base) {
  Integer number;
  // Blank text finds npos, which min turns into the length, as remove_prefix must not go past the
  // end.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  number.negative = text.starts_with('-');
  if (number.negative || text.starts_with('+')) text.remove_prefix(1);

  if ((base == 0 || base == 16) && (text.starts_with("0x") || text.starts_with("0X"))) {
    text.remove_prefix(2);
    base = 16;
  } else if (base == 0) {
    base = text.starts_with('0') ? 8 : 10;
  }
  // from_chars takes only these bases.
  if (base < 2 || base > 36) return number;

  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number.magnitude, base).ec;
  // On overflow from_chars leaves the 0 in place, which would pass for no number.
  if (error == std::errc::result_out_of_range) number.magnitude = UINT64_MAX;
  return number;
}

}  // namespace

int32_t parseLong(std::string_view text, int base) {
  const Integer number = parseInteger(text, base);
  // "-2147483648" also lands here and gets its exact value.
  if (number.magnitude > INT32_MAX) return number.negative ? INT32_MIN : INT32_MAX;
  const auto magnitude = static_cast<int32_t>(number.magnitude);
  return number.negative ? -magnitude : magnitude;
}

uint32_t parseULong(std::string_view text, int base) {
  const Integer number = parseInteger(text, base);
  if (number.magnitude > UINT32_MAX) return UINT32_MAX;
  const auto magnitude = static_cast<uint32_t>(number.magnitude);
  return number.negative ? -magnitude : magnitude;
}
