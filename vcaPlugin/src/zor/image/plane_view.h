#pragma once

#include <cstddef>
#include <cstdint>

#include "vcaPlugin/src/zor/geometry.h"

namespace QZIM {

// Rows of pixels or grid cells that someone else owns.
template <class T>
struct PlaneView {
  T* data = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;  // in elements

  ZORSize size() const { return {width, height}; }
  T* row(uint32_t y) const { return data + size_t{y} * stride; }
  T& at(uint32_t x, uint32_t y) const { return row(y)[x]; }

  // The rectangle must lie inside this view.
  PlaneView part(uint32_t x, uint32_t y, ZORSize size) const { return {row(y) + x, size.width, size.height, stride}; }

  operator PlaneView<const T>() const { return {data, width, height, stride}; }
};

using GreyView = PlaneView<const uint8_t>;

}  // namespace QZIM
