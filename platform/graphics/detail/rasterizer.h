#pragma once

#include "platform/graphics/detail/painter.h"

// Turns paths into masks. The only code that knows cairo. Nothing outside `limit` is computed.
namespace Gdiplus {

Mask rasterizeFill(const GraphicsPath& path, const Matrix& toTarget, const Rect& limit, SmoothingMode smoothing);

Mask rasterizeStroke(const GraphicsPath& path, const Pen& pen, const Matrix& toTarget, const Rect& limit,
                     SmoothingMode smoothing);

}  // namespace Gdiplus
