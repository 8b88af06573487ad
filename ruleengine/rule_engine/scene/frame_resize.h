#pragma once

#include <cstdint>

#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/shape/geometry.h"

// A change of the frame's size, for what is kept in its pixels: the scene stays where it is, and its pixels follow.
struct FrameResize {
  uint16_t fromWidth = 0;
  uint16_t fromHeight = 0;
  uint16_t toWidth = 0;
  uint16_t toHeight = 0;

  bool changes() const { return fromWidth != toWidth || fromHeight != toHeight; }

  // Rounded; a size of 0 keeps the pixels as they are.
  int32_t x(int32_t pixel) const { return scaled(pixel, fromWidth, toWidth); }
  int32_t y(int32_t pixel) const { return scaled(pixel, fromHeight, toHeight); }

  template <class T>
  VCDPointT<T> operator()(VCDPointT<T> point) const {
    return {saturate<T>(x(point.x)), saturate<T>(y(point.y))};
  }
  template <class T>
  VCDRectangleT<T> operator()(const VCDRectangleT<T>& box) const {
    return {saturate<T>(x(box.x1)), saturate<T>(y(box.y1)), saturate<T>(x(box.x2)), saturate<T>(y(box.y2))};
  }

 private:
  static int32_t scaled(int32_t pixel, uint16_t from, uint16_t to) {
    return from == 0 || to == 0 ? pixel : roundTo<int32_t>(static_cast<double>(pixel) * to / from);
  }
};
