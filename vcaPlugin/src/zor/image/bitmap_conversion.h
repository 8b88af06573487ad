#pragma once

#include "platform/graphics/bitmap.h"
#include "vcaPlugin/src/zor/image/plane_view.h"

namespace QZIM {

// 0.299 R + 0.587 G + 0.114 B in floats, rounded to the nearest. `grey` has the picture's size.
void convertToGrey(const Gdiplus::Bitmap& picture, PlaneView<uint8_t> grey);

Gdiplus::Bitmap toBitmap(GreyView grey);

// An opaque copy of `area`, black where that lies outside the picture. Empty when no such bitmap can be made.
Gdiplus::Bitmap crop(const Gdiplus::Bitmap& picture, const Gdiplus::Rect& area);

// Like crop(), but empty unless the area lies wholly inside the picture.
Gdiplus::Bitmap opaqueClone(const Gdiplus::Bitmap& picture, const Gdiplus::RectF& area);

}  // namespace QZIM
