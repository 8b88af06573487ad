#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"

// The text formats of option values and answers. Pieces of a text point into it.
namespace ZOR {

// A separator at the very end opens no item.
std::vector<std::string_view> splitItems(std::string_view text, char separator);

// What stands before and behind the first separator; without one, the whole text and nothing.
std::pair<std::string_view, std::string_view> splitPair(std::string_view text, char separator);

// A number that is the whole text: digits of the base, for a signed type after a "-"; no blanks, no "+" and nothing
// behind it. Base 0 takes "0x" as hexadecimal and a leading 0 as octal. Nothing when the text holds anything else or
// the number does not fit the type.
template <std::integral Number>
std::optional<Number> readNumber(std::string_view text, int base = 10) {
  if (base == 0 && (text.starts_with("0x") || text.starts_with("0X"))) {
    text.remove_prefix(2);
    base = 16;
  } else if (base == 0) {
    base = text.size() > 1 && text.starts_with('0') ? 8 : 10;
  }
  Number number{};
  const char* const end = text.data() + text.size();
  const std::from_chars_result read = std::from_chars(text.data(), end, number, base);
  if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return number;
}

// Signed decimal numbers between separators, each as readNumber() takes it; nothing when one of them is not.
std::optional<std::vector<int32_t>> readNumbers(std::string_view text, char separator);

// A detector id in decimal, of which 0 stands for the current or a new one. A value that is null reads as 0.
std::optional<uint32_t> readId(std::string_view text, bool isNull);

struct BoxList {
  SampleBoxes boxes;
  ZORRect last;  // the last one named, whatever its label

  // Whether every box lies wholly within a picture of that size, in pixels as the editor rounds them, with a size that
  // is not negative. Its edges count as within.
  bool liesWithin(ZORSize picture) const;
};

// The numbers of a box list are signed. Rounded to the nearest pixel.
int64_t toPixels(uint32_t units, uint32_t side);

// "label;x;y;width;height|...", where a label above 0 is positive. A width or height that is missing or 0 is that of
// the item before, at first that of `defaultSize`. Nothing when an item has no position or no size, or a field that is
// not a whole number.
std::optional<BoxList> parseBoxList(std::string_view text, ZORSize defaultSize);

// One item of such a list, with its separator.
std::string formatBox(const ZORRect& box, bool positive);

// Writes the pieces of an answer into the caller's buffer, terminated, up to the first that does not fit. There must be
// room for the terminator.
std::string_view writeAnswer(std::span<const std::string> pieces, std::span<char> buffer);

}  // namespace ZOR
