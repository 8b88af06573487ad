#pragma once

#include "platform/graphics/detail/painter.h"

namespace Gdiplus {

// Paints the `source` area of an image over the `destination` area of the painter's target. Enlarging interpolates
// linearly; reducing averages, so that every pixel of the source counts.
void paintImage(const Painter& painter, const Bitmap& image, const RectF& destination, const RectF& source);

}  // namespace Gdiplus
