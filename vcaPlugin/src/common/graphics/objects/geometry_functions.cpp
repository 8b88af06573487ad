/*
 * Measures distances in whole pixels and decides on which side of a line a point lies and whether
 * lines meet. Both segment distances share one template, and the side and crossing tests rest on
 * the sign of a cross product.
 */
#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::truncateCoordinate;

namespace {

float cross(PointF a, PointF b) { return a.x * b.y - a.y * b.x; }
float dot(PointF a, PointF b) { return a.x * b.x + a.y * b.y; }

// Of (dx, dy) from the segment that runs from the origin to (ex, ey).
template <class Real>
int32_t distanceFromEdge(Real dx, Real dy, Real ex, Real ey) {
  constexpr Real kTolerance = 5;
  // Limits the point to the segment's bounding box, widened by 5. For (0,0) to (100,0), the point
  // (103,3) gives 3, but (106,0) and (50,6) give kFarAway.
  const auto isBeside = [](Real d, Real e) {
    return d >= std::min<Real>(e, 0) - kTolerance && d <= std::max<Real>(e, 0) + kTolerance;
  };
  const Real length = std::sqrt(ex * ex + ey * ey);
  if (!isBeside(dx, ex) || !isBeside(dy, ey) || length == 0) return kFarAway;
  return truncateCoordinate(std::abs(ex * dy - ey * dx) / length);
}

}  // namespace

// Drops fractions first, so a point 5.5 from a horizontal segment gives 5, where
// segmentDistanceF() gives kFarAway.
int32_t segmentDistance(PointF p, PointF a, PointF b) {
  const PointF d = p - a;
  const PointF e = b - a;
  return distanceFromEdge<double>(std::trunc(d.x), std::trunc(d.y), std::trunc(e.x), std::trunc(e.y));
}

int32_t segmentDistanceF(PointF p, PointF a, PointF b) {
  return distanceFromEdge(p.x - a.x, p.y - a.y, b.x - a.x, b.y - a.y);
}

// Measures to the endless line. With y pointing down, (5,3) is +3 from the line (0,0) to (10,0).
int32_t signedLineDistance(PointF p, PointF a, PointF b) {
  const double length = std::sqrt(squaredDistance(a, b));
  return length == 0 ? 0 : truncateCoordinate(cross(b - a, p - a) / length);
}

int32_t pointDistance(PointF p, PointF q) { return truncateCoordinate(std::sqrt(double{dot(p - q, p - q)})); }

int32_t pointDistanceD(PointF p, PointF q) { return truncateCoordinate(std::sqrt(squaredDistance(p, q))); }

double squaredDistance(PointF p, PointF q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  return dx * dx + dy * dy;
}

int32_t orientation(PointF p, PointF a, PointF b) { return sign(cross(b - a, p - a)); }

// Each segment must have its ends strictly on both sides of the other, so touching or overlapping
// in line does not count.
bool segmentsCross(PointF p0, PointF p1, PointF a, PointF b) {
  return orientation(p1, a, b) * orientation(p0, a, b) < 0 && orientation(a, p0, p1) * orientation(b, p0, p1) < 0;
}

// The lines are endless, so the point may lie outside both pairs. When they are parallel, `out`
// stays unchanged.
bool lineIntersection(PointF p0, PointF p1, PointF p2, PointF p3, PointF& out) {
  const auto preciseCross = [](PointF a, PointF b) { return double{a.x} * b.y - double{a.y} * b.x; };
  const PointF first = p1 - p0;
  const PointF second = p3 - p2;
  const auto determinant = static_cast<float>(preciseCross(first, second));
  if (determinant == 0) return false;
  const double c1 = preciseCross(p1, p0);
  const double c2 = preciseCross(p3, p2);
  out = {static_cast<float>((c1 * second.x - c2 * first.x) / determinant),
         static_cast<float>((c1 * second.y - c2 * first.y) / determinant)};
  return true;
}

// Both ends are excluded, and the cross product must be exactly zero.
bool isOnSegment(PointF p, PointF a, PointF b) {
  return cross(b - a, p - a) == 0 && squaredDistance(p, a) < squaredDistance(b, a) && dot(b - a, p - a) > 0;
}
