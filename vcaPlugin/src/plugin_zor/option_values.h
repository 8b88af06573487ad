#pragma once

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

// A decimal number; 0 when there is none.
uint32_t parseId(std::string_view text);

struct BoxList {
  SampleBoxes boxes;
  ZORRect last;  // the last one named, whatever its label

  // Whether every box lies wholly within a picture of that size, in pixels as the editor rounds them. Its edges count
  // as within.
  bool liesWithin(ZORSize picture) const;
};

// The numbers of a box list are signed. Rounded to the nearest pixel.
int64_t toPixels(uint32_t units, uint32_t side);

// "label;x;y;width;height|...", where a label above 0 is positive. A width or height that is missing or 0 is that of
// the item before, at first that of `defaultSize`. Nothing when an item has no position or no size.
std::optional<BoxList> parseBoxList(std::string_view text, ZORSize defaultSize);

// One item of such a list, with its separator.
std::string formatBox(const ZORRect& box, bool positive);

// Writes the pieces of an answer into the caller's buffer, terminated, up to the first that does not fit. There must be
// room for the terminator.
std::string_view writeAnswer(std::span<const std::string> pieces, std::span<char> buffer);

}  // namespace ZOR
