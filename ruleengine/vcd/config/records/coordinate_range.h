#pragma once

#include <cstdint>

// Maps between three ways of saying where something is: normalised coordinates, the pixels of a picture, and a user's
// own coordinates. Without a range of their own, the user's coordinates are the pixels.
//
// Works in single precision. Integer results are rounded to the nearest, halves away from zero, and clamped.
struct CoordinateRange {
  int32_t x0 = 0;  // the user's coordinates of the picture's top-left corner
  int32_t y0 = 0;
  int32_t x1 = 0;  // and of its bottom-right one
  int32_t y1 = 0;
  int32_t width = 0;  // pixels
  int32_t height = 0;
  int32_t unitsX = 0;  // the extent of the normalised coordinates
  int32_t unitsY = 0;

  void setTopLeft(int32_t x, int32_t y);
  void setBottomRight(int32_t x, int32_t y);

  bool hasRange() const { return (x1 != x0 || y1 != y0) && (width != 0 || height != 0); }
  bool isScaled() const { return x0 != 0 || y0 != 0 || x1 != width || y1 != height; }
  bool isMapped() const { return hasRange() && isScaled(); }
  bool isValid() const { return x1 > x0 && y1 > y0; }

  // From and to normalised values. Lengths are measured along x.
  float toUserX(float x) const;
  float toUserY(float y) const;
  float toUserLength(float length) const;
  int32_t fromUserX(float x) const;
  int32_t fromUserY(float y) const;
  int32_t fromUserLength(float length) const;

  float pixelToUserX(float x) const;
  float pixelToUserY(float y) const;
  int32_t userToPixelX(float x) const;
  int32_t userToPixelY(float y) const;

  // From pixels to the system in which the picture spans -1 to 1.
  float pixelToCentredLength(float length) const;
  float pixelToCentredX(float x) const;
  float pixelToCentredY(float y) const;
};
