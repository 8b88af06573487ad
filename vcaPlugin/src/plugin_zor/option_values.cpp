#include "vcaPlugin/src/plugin_zor/option_values.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZOR {

std::vector<std::string_view> splitItems(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  while (!text.empty()) {
    const auto [item, rest] = splitPair(text, separator);
    items.push_back(item);
    text = rest;
  }
  return items;
}

std::pair<std::string_view, std::string_view> splitPair(std::string_view text, char separator) {
  const size_t position = text.find(separator);
  if (position == std::string_view::npos) return {text, {}};
  return {text.substr(0, position), text.substr(position + 1)};
}

std::optional<std::vector<int32_t>> readNumbers(std::string_view text, char separator) {
  std::vector<int32_t> numbers;
  for (const std::string_view item : splitItems(text, separator)) {
    const std::optional<int32_t> number = readNumber<int32_t>(item);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<uint32_t> readId(std::string_view text, bool isNull) {
  return isNull ? std::optional<uint32_t>(0) : readNumber<uint32_t>(text);
}

std::optional<BoxList> parseBoxList(std::string_view text, ZORSize defaultSize) {
  enum Field { Label, X, Y, Width, Height, FieldCount };
  BoxList list = {.boxes = {}, .last = {0, 0, defaultSize.width, defaultSize.height}};
  for (const std::string_view item : splitItems(text, '|')) {
    std::optional<std::vector<int32_t>> numbers = readNumbers(item, ';');
    if (!numbers || numbers->size() <= Y || numbers->size() > FieldCount) return std::nullopt;
    numbers->resize(FieldCount);
    // The numbers are signed, and travel in the unsigned fields of a rectangle.
    const auto numberOr = [&](Field field, uint32_t fallback) {
      return (*numbers)[field] != 0 ? static_cast<uint32_t>((*numbers)[field]) : fallback;
    };
    list.last = {numberOr(X, 0), numberOr(Y, 0), numberOr(Width, list.last.width), numberOr(Height, list.last.height)};
    if (list.last.width == 0 || list.last.height == 0) return std::nullopt;
    list.boxes.add(list.last, (*numbers)[Label] > 0);
  }
  return list;
}

bool BoxList::liesWithin(ZORSize picture) const {
  const auto within = [picture](const ZORRect& box) {
    const auto isNegative = [](uint32_t number) { return static_cast<int32_t>(number) < 0; };
    // A negative size would reach left of or above the position.
    return !isNegative(box.x) && !isNegative(box.y) && !isNegative(box.width) && !isNegative(box.height) &&
           toPixels(box.x, picture.width) + toPixels(box.width, picture.width) <= picture.width &&
           toPixels(box.y, picture.height) + toPixels(box.height, picture.height) <= picture.height;
  };
  return std::ranges::all_of(boxes.positives, within) && std::ranges::all_of(boxes.negatives, within);
}

int64_t toPixels(uint32_t units, uint32_t side) {
  return (int64_t{static_cast<int32_t>(units)} * side + kZORUnit / 2) / kZORUnit;
}

std::string formatBox(const ZORRect& box, bool positive) {
  return fmt::format("{};{};{};{};{}|", positive ? 1 : 0, static_cast<int32_t>(box.x), static_cast<int32_t>(box.y),
                     box.width, box.height);
}

std::string_view writeAnswer(std::span<const std::string> pieces, std::span<char> buffer) {
  size_t length = 0;
  for (const std::string& piece : pieces) {
    if (piece.size() >= buffer.size() - length) break;
    length += piece.copy(&buffer[length], piece.size());
  }
  buffer[length] = '\0';
  return {buffer.data(), length};
}

}  // namespace ZOR
