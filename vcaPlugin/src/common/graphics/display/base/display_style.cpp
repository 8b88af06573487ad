/*
 * Derives the display's fonts, text sizes and line widths from the frame size, and takes its
 * colours from the style sheet once, at construction. setFrameSize() has to run again after each
 * change of the frame.
 */
#include "vcaPlugin/src/common/graphics/display/base/display_style.h"

#include "vcaPlugin/src/common/graphics/size_factor.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

// In frame pixels; more than any frame is high.
constexpr float kMaxLabelSize = 10000;

TextSize scaledSize(FontSlot slot, float factor) {
  const StyleFont font = styleSheet().font(slot);
  // Only the size grows with the frame; the bounds stay as the style gives them.
  return {font.size * factor, font.minSize, font.maxSize};
}

}  // namespace

DisplayStyle::DisplayStyle() {
  for (size_t slot = 0; slot < m_colours.size(); ++slot) m_colours[slot] = styleColor(static_cast<ColorSlot>(slot));
}

void DisplayStyle::setFrameSize(uint32_t width, uint32_t height) {
  const auto x = static_cast<float>(width);
  const auto y = static_cast<float>(height);
  m_sizeFactor = sizeFactorOf(width, height);
  m_trailWidth = x * 0.3F / kUnitFrameWidth;

  // Landscape frames go by height, others by width: 1920 x 1080 gives 15.12, and 1080 x 1920 gives
  // 10.8.
  const float fontFactor = (width >= height ? 1.4F * y : x) / 100;
  m_counterSize = scaledSize(FontSlot::OnScreenCounter, fontFactor);
  m_labelSize = scaledSize(FontSlot::OnScreenLabel, fontFactor);
  // A style may give no size, or a useless one.
  const bool isUsable = m_labelSize.size > 0 && m_labelSize.size <= kMaxLabelSize;
  // A frame without a size makes the label size 0, which also ends in kFontSize.
  m_labelFont = Gdiplus::Font("Arial", isUsable ? m_labelSize.size : kFontSize);
}

const char16_t* displayText(const char16_t* source) { return translate("Display", source); }
