/*
 * Converts between colour bitmaps and grey planes and cuts areas out of bitmaps, where running out
 * of memory during a cut yields an empty bitmap instead of an exception.
 */
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"

#include <algorithm>
#include <new>

#include "platform/graphics/graphics.h"

namespace QZIM {
namespace {

// Adding a half and truncating equals lroundf() for all 2^24 colours, and unlike that call it vectorises.
uint8_t greyOf(Gdiplus::ARGB pixel) {
  const auto channel = [pixel](int shift) { return static_cast<float>(static_cast<int32_t>(pixel >> shift & 0xFF)); };
  // The weights add up to 1, so white gives about 255.5 and is cut to 255 without overflowing the
  // byte. Pure red gives 76.245 + 0.5, which becomes 76.
  const float roundedUp = channel(16) * 0.299f + channel(8) * 0.587f + channel(0) * 0.114f + 0.5f;
  return static_cast<uint8_t>(roundedUp);
}

}  // namespace

void convertToGrey(const Gdiplus::Bitmap& picture, PlaneView<uint8_t> grey) {
  for (int32_t y = 0; y < picture.height(); ++y) {
    std::ranges::transform(picture.row(y), grey.row(y), [](Gdiplus::ARGB pixel) { return greyOf(pixel); });
  }
}

// Has no handler for std::bad_alloc, unlike crop(), so that exception reaches the caller.
Gdiplus::Bitmap toBitmap(GreyView grey) {
  Gdiplus::Bitmap picture(grey.width, grey.height);
  for (int32_t y = 0; y < picture.height(); ++y) {
    // The multiplication copies the grey value into all three colour channels: 0x80 becomes
    // 0x808080.
    std::transform(grey.row(y), grey.row(y) + grey.width, picture.row(y).begin(),
                   [](uint8_t value) { return Gdiplus::kAlphaMask | value * 0x010101u; });
  }
  return picture;
}

Gdiplus::Bitmap crop(const Gdiplus::Bitmap& picture, const Gdiplus::Rect& area) try {
  Gdiplus::Bitmap result(area.width, area.height, Gdiplus::PixelFormat::Rgb32);
  // Source and target rectangles have the same size, so the picture is shifted but not scaled. An
  // empty result is returned without drawing.
  if (!result.isEmpty()) Gdiplus::Graphics(result).drawImage(picture, toRectF(result.bounds()), toRectF(area));
  return result;
} catch (const std::bad_alloc&) {
  return {};
}

Gdiplus::Bitmap opaqueClone(const Gdiplus::Bitmap& picture, const Gdiplus::RectF& area) try {
  return picture.clone(area, Gdiplus::PixelFormat::Rgb32);
} catch (const std::bad_alloc&) {
  return {};
}

}  // namespace QZIM
