/*
 * Scales the em-based measures of a shared typeface by the font size, leaving the work on lines
 * and glyphs to the text layout.
 */
#include "platform/graphics/font.h"

#include <cmath>

#include "platform/graphics/detail/text_layout.h"
#include "platform/graphics/detail/typeface.h"

namespace Gdiplus {

Font::Font(std::string_view family, float size, int weight)
    : m_typeface(Typeface::find(family, weight)), m_size(size) {}

float Font::lineHeight() const { return m_typeface->metrics().height * m_size; }

SizeF Font::measure(std::u16string_view text) const {
  // Without this the margins would give an empty text a width.
  if (text.empty()) return {};
  const SizeF size = textSize(text, *this);
  return {size.width + 2 * kTextMargin * m_size, size.height};
}

Size Font::extent(std::u16string_view text) const {
  // An empty text comes out as 0 x 0 here, as no margins are added.
  const SizeF size = textSize(text, *this);
  return {truncateCoordinate(std::ceil(size.width)), truncateCoordinate(std::ceil(size.height))};
}

bool addPrivateFont(const std::filesystem::path& file) { return Typeface::addFile(file); }

}  // namespace Gdiplus
