#pragma once

#include "platform/graphics/color.h"

namespace Gdiplus {

// How lines are drawn: flat ends and mitred corners.
//   Pen{color, 0.1f}        solid
//   Pen{color, 2, 3, 3}     dashes and gaps of 6 units each
struct Pen {
  // A corner whose point would reach further than half this many pen widths is cut off.
  static constexpr float kMiterLimit = 10;

  ARGB color = kAlphaMask;
  // In world units. A pen thinner than a pixel of the target draws, and dashes, as if it were one pixel wide.
  float width = 1;
  // In pen widths. The line is solid unless both are positive.
  float dash = 0;
  float gap = 0;

  constexpr bool isDashed() const { return dash > 0 && gap > 0; }
  constexpr Pen dashed(float dashLength, float gapLength) const { return {color, width, dashLength, gapLength}; }
};

}  // namespace Gdiplus
