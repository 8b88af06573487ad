#pragma once

#include "platform/graphics/color.h"

namespace Gdiplus {

// Patterns of 8 x 8 target pixels. They are anchored to the target, so neighbouring fills join without a seam.
enum class HatchStyle {
  None = -1,
  Dots = 9,        // One pixel in four.
  Diagonals = 18,  // Thin lines, four pixels apart, falling to the right.
};

// What areas are filled with.
//   Brush{color}                      solid
//   Brush{color, HatchStyle::Dots}    dots, with nothing between them
struct Brush {
  ARGB color = kAlphaMask;
  HatchStyle hatch = HatchStyle::None;
  ARGB background = kTransparent;  // Between the marks of a hatch.
};

}  // namespace Gdiplus
