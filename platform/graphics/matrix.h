#pragma once

#include <optional>

#include "platform/export.h"
#include "platform/graphics/geometry.h"

namespace Gdiplus {

// An affine map of the plane; the identity by default. Maps are chained in the order in which they apply:
//   Matrix::translation(4, 0).then(Matrix::scaling(2, 2))    takes (1, 1) to (10, 2)
struct ZOR_EXPORT Matrix {
  float xx = 1, xy = 0, dx = 0;  // x' = xx * x + xy * y + dx
  float yx = 0, yy = 1, dy = 0;  // y' = yx * x + yy * y + dy

  static constexpr Matrix translation(float x, float y) { return {1, 0, x, 0, 1, y}; }
  static constexpr Matrix scaling(float x, float y) { return {x, 0, 0, 0, y, 0}; }
  // About the origin; clockwise on the screen.
  static Matrix rotation(float degrees);

  Matrix then(const Matrix& next) const;
  // None for a map that flattens the plane.
  std::optional<Matrix> inverse() const;

  constexpr PointF map(PointF p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
  // The upright rectangle around the mapped corners.
  RectF mapBounds(const RectF& rect) const;

  // Neither turns nor shears.
  constexpr bool isUpright() const { return xy == 0 && yx == 0; }
  // By how much lengths grow, as the geometric mean over both axes.
  float meanScale() const;

  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace Gdiplus
