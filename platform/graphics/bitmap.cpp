/*
 * Creates, reads, changes and copies pixels. Colours pass through stored() on their way in, which
 * sets alpha to 0xFF in an Rgb32 picture; direct writers of row() must do that themselves.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <bit>

namespace Gdiplus {

static_assert(std::endian::native == std::endian::little, "an ARGB value must lie in memory as B, G, R, A");

Bitmap::Bitmap(int64_t width, int64_t height, PixelFormat format) : m_format(format) {
  if (!isValidSize(width, height)) return;
  m_size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
  m_pixels.assign(width * height, stored(kTransparent));
}

ARGB Bitmap::pixel(int32_t x, int32_t y) const { return contains(x, y) ? row(y)[x] : kTransparent; }

void Bitmap::setPixel(int32_t x, int32_t y, ARGB color) {
  if (contains(x, y)) row(y)[x] = stored(color);
}

Bitmap Bitmap::clone(const RectF& area, PixelFormat format) const {
  const Rect source{roundCoordinate(area.x), roundCoordinate(area.y), roundCoordinate(area.width),
                    roundCoordinate(area.height)};
  // An area that sticks out is cut by the intersection and so differs from source.
  if (source.isEmpty() || intersection(source, bounds()) != source) return {};

  Bitmap copy(source.width, source.height, format);
  for (int32_t y = 0; y < source.height; ++y) {
    const auto from = row(source.y + y).subspan(source.x, source.width);
    // The copy's format decides, not this picture's: 0x40102030 becomes 0xFF102030 in Rgb32.
    std::transform(from.begin(), from.end(), copy.row(y).begin(), [&](ARGB color) { return copy.stored(color); });
  }
  return copy;
}

}  // namespace Gdiplus
