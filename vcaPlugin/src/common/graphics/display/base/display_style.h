#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pen.h"
#include "vcaPlugin/src/common/style/style_slots.h"

// The width of lines that are meant to be one pixel of the target wide.
inline constexpr float kHairline = 0.1F;

// The colours of the detectors' badges. The first ten also tell objects apart by their id.
inline constexpr std::array<Gdiplus::ARGB, 17> kBadgeColours = {
    0x9F75000B, 0x9FB90276, 0x9F50237F, 0x9F005691, 0x9F008ECF, 0x9F40BEC4, 0x9F78BE20, 0x9F006249, 0x9FFCAF17,
    0x9F8B0158, 0x9F3C1A5F, 0x9F00406D, 0x9F006A9B, 0x9F00A8B0, 0x9F5A8E18, 0x9F004937, 0x9FBD8311};

// The size of a builder's text, with the bounds that the host keeps it in.
struct TextSize {
  float size = 0;
  float minSize = 100;
  float maxSize = 1000;
};

// What the display draws with: the style sheet's colours at the time of construction, and the sizes that suit the
// frame.
class DisplayStyle {
 public:
  static constexpr float kFontSize = 8;

  DisplayStyle();

  void setFrameSize(uint32_t width, uint32_t height);

  Gdiplus::ARGB colour(ColorSlot slot) const { return m_colours[static_cast<size_t>(slot)]; }
  // At most half opaque.
  Gdiplus::ARGB masked(ColorSlot slot) const { return colour(slot) & 0x80FFFFFF; }
  Gdiplus::Pen pen(ColorSlot slot, float width = kHairline) const { return {colour(slot), width}; }

  // For the text of markers and captions that is drawn with GDI+.
  const Gdiplus::Font& font() const { return m_font; }
  // For labels drawn with GDI+: the size of labelSize(), so that they read the same in the target whatever the frame's
  // size. kFontSize until the frame has a size.
  const Gdiplus::Font& labelFont() const { return m_labelFont; }
  const TextSize& counterSize() const { return m_counterSize; }
  const TextSize& labelSize() const { return m_labelSize; }

  // Line widths and dashes grow with the frame; 1 for 176 x 144.
  float sizeFactor() const { return m_sizeFactor; }
  // Of trails and paths that go through a builder.
  float trailWidth() const { return m_trailWidth; }

 private:
  std::array<Gdiplus::ARGB, kColorSlotCount> m_colours = {};
  Gdiplus::Font m_font{"Arial", kFontSize};
  Gdiplus::Font m_labelFont = m_font;
  TextSize m_counterSize;
  TextSize m_labelSize;
  float m_sizeFactor = 1;
  float m_trailWidth = 0.3F;
};

// The text in the operator's language; `source` itself when there is no translation.
const char16_t* displayText(const char16_t* source);
