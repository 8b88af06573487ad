#pragma once

#include <span>

#include "platform/graphics/detail/painter.h"

namespace Gdiplus {

// Draws a figure one pixel wide. Its corners move to the nearest pixel, which keeps upright lines crisp at any scale.
void paintHairline(const Painter& painter, std::span<const PointF> points, bool closed, const Matrix& toTarget,
                   const Pen& pen, SmoothingMode smoothing);

}  // namespace Gdiplus
