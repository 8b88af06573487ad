#pragma once

#include <cstdint>

#include "ruleengine/base/geometry_math.h"
#include "vcaPlugin/src/zor/detection/detector_data.h"
#include "vcaPlugin/src/zor/geometry.h"

// Between relative units and the pixels of a picture, rounding to the nearest. Along a side of 0 pixels a value passes
// unchanged.
namespace QZOD {

static_assert(kZORUnit == geometry::kNormalizedSize);

inline int32_t toPixels(uint16_t relative, uint32_t side) {
  return side == 0 ? relative : geometry::normalizedToPixel(relative, side);
}

inline uint16_t toRelative(uint32_t pixels, uint32_t side) {
  return static_cast<uint16_t>(side == 0 ? pixels : (uint64_t{pixels} * kZORUnit + side / 2) / side);
}

inline HoGBox toPixels(const ZORRect& rect, ZORSize picture) {
  return {toPixels(rect.x, picture.width), toPixels(rect.y, picture.height), toPixels(rect.width, picture.width),
          toPixels(rect.height, picture.height)};
}

inline ZORRect toRelative(const HoGBox& box, ZORSize picture) {
  return {toRelative(box.x, picture.width), toRelative(box.y, picture.height), toRelative(box.width, picture.width),
          toRelative(box.height, picture.height)};
}

// Rounds position and size down to whole cells.
inline HoGBox snapToCells(const HoGBox& box) {
  const auto snap = [](int32_t pixels) { return pixels / kCellSize * kCellSize; };
  return {snap(box.x), snap(box.y), snap(box.width), snap(box.height), box.value};
}

}  // namespace QZOD
