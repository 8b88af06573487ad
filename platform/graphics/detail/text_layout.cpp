/*
 * Measures text and places its glyphs, one line at a time. Both public functions consume their own
 * view of the text, look up the glyphs of the line taken off and add up advances in ems, which the
 * font size scales. Counting and taking lines must agree on where lines end, or the block would be
 * misaligned vertically.
 */
#include "platform/graphics/detail/text_layout.h"

#include <algorithm>

namespace Gdiplus {
namespace {

// A line break at the very end opens no further line.
size_t countLines(std::u16string_view text) {
  // The last character is not examined, so "a\nb\n" counts 2 lines; the empty case must go first,
  // as it has no last character.
  return text.empty() ? 0 : 1 + std::count(text.begin(), text.end() - 1, u'\n');
}

std::u16string_view takeLine(std::u16string_view& text) {
  const std::u16string_view line = text.substr(0, text.find(u'\n'));
  // Drops the line break too, if there is one.
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return line;
}

float widthOf(const std::vector<const Glyph*>& glyphs, const Font& font) {
  float ems = 0;
  for (const Glyph* glyph : glyphs) ems += glyph->advance;
  return ems * font.size();
}

// Room may be negative when the text is too large: with -10, centred text sticks out by 5 on both
// sides.
float offset(StringAlignment alignment, float spareRoom) {
  if (alignment == StringAlignment::Near) return 0;
  return alignment == StringAlignment::Center ? spareRoom / 2 : spareRoom;
}

}  // namespace

SizeF textSize(std::u16string_view text, const Font& font) {
  SizeF size{0, countLines(text) * font.lineHeight()};
  while (!text.empty()) size.width = std::max(size.width, widthOf(font.typeface().glyphsOf(takeLine(text)), font));
  return size;
}

std::vector<PlacedGlyph> layOutText(std::u16string_view text, const Font& font, const RectF& layout,
                                    const StringFormat& format) {
  std::vector<PlacedGlyph> placed;
  placed.reserve(text.size());
  const float margin = kTextMargin * font.size();
  const float top = layout.y + offset(format.lineAlignment, layout.height - countLines(text) * font.lineHeight());
  // Glyph origins lie on the baseline, one ascent below the top of the line.
  PointF origin{0, top + font.typeface().metrics().ascent * font.size()};
  while (!text.empty()) {
    const std::vector<const Glyph*> glyphs = font.typeface().glyphsOf(takeLine(text));
    origin.x = layout.x + margin + offset(format.alignment, layout.width - 2 * margin - widthOf(glyphs, font));
    for (const Glyph* glyph : glyphs) {
      // A blank is not placed, but its advance still moves the next glyph.
      if (!glyph->outline.isEmpty()) placed.push_back({glyph, origin});
      origin.x += glyph->advance * font.size();
    }
    origin.y += font.lineHeight();
  }
  return placed;
}

}  // namespace Gdiplus
