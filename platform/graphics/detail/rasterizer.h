#pragma once

#include "platform/graphics/detail/painter.h"

// Turns paths into masks. The only code that knows cairo.
namespace Gdiplus {

// A shape is computed within `whole`, and not at all when it misses `wanted`. Cutting it to `wanted` would move its
// edges by a fraction of a pixel, which shows as a seam around a part that is painted again.
struct Window {
  Rect whole;
  Rect wanted;
};

Mask rasterizeFill(const GraphicsPath& path, const Matrix& toTarget, const Window& window, SmoothingMode smoothing);

Mask rasterizeStroke(const GraphicsPath& path, const Pen& pen, const Matrix& toTarget, const Window& window,
                     SmoothingMode smoothing);

}  // namespace Gdiplus
