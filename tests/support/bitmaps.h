#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/bitmap.h"

namespace test {

// One line of text per row: '.' for a transparent pixel, '#' for an opaque one and '+' for any other. Every line
// starts with its line break, so that an expected picture can be written as a raw string.
std::string sketch(const Gdiplus::Bitmap& bitmap);

// The smallest rectangle around the pixels that are not transparent; all zero without any.
Gdiplus::Rect inkBounds(const Gdiplus::Bitmap& bitmap);

int64_t countPixels(const Gdiplus::Bitmap& bitmap, Gdiplus::ARGB color);

// Every channel of every pixel is random, and the same from run to run.
Gdiplus::Bitmap noiseBitmap(int32_t width, int32_t height, Gdiplus::PixelFormat format);

}  // namespace test
