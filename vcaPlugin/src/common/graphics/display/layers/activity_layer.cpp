/*
 * Keeps the bits and the place of two rows of bars and draws them. Changes of the bits go through
 * one helper, which returns the area to repaint. The summary row is derived from the stored word,
 * so the word has to be set first.
 */
#include "vcaPlugin/src/common/graphics/display/layers/activity_layer.h"

#include "vcaPlugin/src/common/graphics/display/base/areas.h"

using Gdiplus::Rect;

Rect ActivityLayer::Row::show(uint16_t newBits, const Rect& newRect) {
  // A row's bits start at 0, so a first word of 0 does not make it appear, and a new place alone
  // changes nothing here.
  if (newBits == bits) return {};
  const Rect changed = united(rect, newRect);
  bits = newBits;
  rect = newRect;
  return changed;
}

Rect ActivityLayer::setActivityWord(uint16_t word, int32_t frameWidth) {
  return m_word.show(word, wordPlace(frameWidth));
}

Rect ActivityLayer::updateActivityBits(int32_t frameWidth) {
  // Bits 1 to 4, and bit 7.
  const auto bits = static_cast<uint16_t>((m_word.bits >> 1 & 0x0F) | (m_word.bits >> 3 & 0x10));
  // A word of 0x0082 gives 0x01 | 0x10 = 0x11, which lights the first and the fifth bar.
  return m_summary.show(bits, summaryPlace(frameWidth));
}

// The rows keep their places, so those already shown stay visible, with their bars in the Active
// colour.
Rect ActivityLayer::clearBits() { return united(m_summary.show(0, m_summary.rect), m_word.show(0, m_word.rect)); }

void ActivityLayer::followFrame(int32_t frameWidth) {
  if (!m_summary.rect.isEmpty()) m_summary.rect = summaryPlace(frameWidth);
  if (!m_word.rect.isEmpty()) m_word.rect = wordPlace(frameWidth);
}

void ActivityLayer::paint(DisplaySurface& surface, const DisplayStyle& style) const {
  for (const Row& row : {m_summary, m_word}) {
    if (row.rect.isEmpty()) continue;
    const Gdiplus::RectF rect = Gdiplus::toRectF(row.rect);
    for (int32_t bit = 0; bit < row.bars; ++bit) {
      const float x = rect.right() - static_cast<float>(2 * bit);
      const ColorSlot colour = row.bits >> bit & 1 ? ColorSlot::Alarm : ColorSlot::Active;
      surface.drawLine(style.pen(colour), {x, rect.y}, {x, rect.bottom()});
    }
  }
}
