#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "vcaPlugin/src/zor/geometry.h"

namespace test {

// A synthetic camera picture to train and try detectors on: objects of one kind, a wheel with a cross in it, amid
// rectangles, strokes and noise. The same arguments paint the same pixels everywhere.
class ClutteredScene {
 public:
  // One object fills each of `objects`. `seed` chooses the clutter, the noise and the objects' tints.
  ClutteredScene(Gdiplus::Size size, std::vector<Gdiplus::Rect> objects, uint32_t seed);

  const Gdiplus::Bitmap& picture() const { return m_picture; }
  Gdiplus::RectF area() const { return toRectF(m_picture.bounds()); }
  const std::vector<Gdiplus::Rect>& objects() const { return m_objects; }

  // Boxes on the 8-pixel grid of which an object covers a quarter at most. There must be room for such boxes.
  std::vector<Gdiplus::Rect> clutterBoxes(Gdiplus::Size size, size_t count) const;

  // Between pixels of this picture and relative units, to the nearest.
  ZORRect toRelative(const Gdiplus::Rect& box) const;
  std::vector<ZORRect> toRelative(const std::vector<Gdiplus::Rect>& boxes) const;
  Gdiplus::Rect toPixels(const ZORRect& rect) const;

 private:
  Gdiplus::Bitmap m_picture;
  std::vector<Gdiplus::Rect> m_objects;
  uint32_t m_seed;
};

}  // namespace test
