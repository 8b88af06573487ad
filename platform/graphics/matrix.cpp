/*
 * Composes, inverts and measures affine maps: inverse() is built from translation() and then(),
 * and mapBounds() sends single points through map().
 */
#include "platform/graphics/matrix.h"

#include <cmath>
#include <numbers>

namespace Gdiplus {

Matrix Matrix::rotation(float degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  const auto cosine = static_cast<float>(std::cos(radians));
  const auto sine = static_cast<float>(std::sin(radians));
  return {cosine, -sine, 0, sine, cosine, 0};
}

Matrix Matrix::then(const Matrix& next) const {
  // The shift of this map is itself a point, so the next map moves it like any other.
  const PointF origin = next.map({dx, dy});
  return {next.xx * xx + next.xy * yx, next.xx * xy + next.xy * yy, origin.x,
          next.yx * xx + next.yy * yx, next.yx * xy + next.yy * yy, origin.y};
}

std::optional<Matrix> Matrix::inverse() const {
  const float determinant = xx * yy - xy * yx;
  // Refuses subnormal, infinite and NaN determinants as well as zero, since dividing by them gives
  // no usable map.
  if (!std::isnormal(determinant)) return std::nullopt;
  const Matrix linear{yy / determinant, -xy / determinant, 0, -yx / determinant, xx / determinant, 0};
  // The shift was applied last, so it is undone first.
  return translation(-dx, -dy).then(linear);
}

RectF Matrix::mapBounds(const RectF& rect) const {
  // A turn can make any corner the outermost, so all four are mapped.
  const PointF a = map({rect.x, rect.y});
  const PointF b = map({rect.right(), rect.y});
  const PointF c = map({rect.right(), rect.bottom()});
  const PointF d = map({rect.x, rect.bottom()});
  const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
  const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
  return {left, top, right - left, bottom - top};
}

float Matrix::meanScale() const { return std::sqrt(std::abs(xx * yy - xy * yx)); }

}  // namespace Gdiplus
