/*
 * Turns bitmaps into values that a test can compare, such as text, a rectangle or a count, and
 * makes noise pictures as input.
 */
#include "tests/support/bitmaps.h"

#include <algorithm>
#include <random>

namespace test {

std::string sketch(const Gdiplus::Bitmap& bitmap) {
  std::string text;
  for (int32_t y = 0; y < bitmap.height(); ++y) {
    text += '\n';
    for (const Gdiplus::ARGB color : bitmap.row(y)) {
      const uint8_t alpha = Gdiplus::alphaOf(color);
      text += alpha == 0 ? '.' : alpha == 0xFF ? '#' : '+';
    }
  }
  return text;
}

Gdiplus::Rect inkBounds(const Gdiplus::Bitmap& bitmap) {
  // Left and top start past the last pixel; right and bottom are exclusive. Any ink makes right at
  // least 1, so 0 at the end means there was none. Ink at (2, 3) alone gives {2, 3, 1, 1}.
  int32_t left = bitmap.width(), top = bitmap.height(), right = 0, bottom = 0;
  for (int32_t y = 0; y < bitmap.height(); ++y) {
    for (int32_t x = 0; x < bitmap.width(); ++x) {
      if (Gdiplus::alphaOf(bitmap.pixel(x, y)) == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  return right == 0 ? Gdiplus::Rect{} : Gdiplus::Rect{left, top, right - left, bottom - top};
}

int64_t countPixels(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB color) {
  return std::count(bitmap.pixels().begin(), bitmap.pixels().end(), color);
}

Gdiplus::Bitmap noiseBitmap(int32_t width, int32_t height, Gdiplus::PixelFormat format) {
  Gdiplus::Bitmap bitmap(width, height, format);
  std::mt19937 random(1);
  for (int32_t y = 0; y < height; ++y) {
    // One 32-bit draw fills a whole pixel, alpha included.
    for (int32_t x = 0; x < width; ++x) bitmap.setPixel(x, y, random());
  }
  return bitmap;
}

}  // namespace test
