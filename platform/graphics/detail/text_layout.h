#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/detail/typeface.h"
#include "platform/graphics/font.h"

namespace Gdiplus {

// Left and right of a text, in ems.
inline constexpr float kTextMargin = 1.0F / 6;

struct PlacedGlyph {
  const Glyph* glyph;
  PointF origin;
};

// Without the margins.
SizeF textSize(std::u16string_view text, const Font& font);

// Blanks are left out.
std::vector<PlacedGlyph> layOutText(std::u16string_view text, const Font& font, const RectF& layout,
                                    const StringFormat& format);

}  // namespace Gdiplus
