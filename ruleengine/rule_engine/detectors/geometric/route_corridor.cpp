#include "ruleengine/rule_engine/detectors/geometric/route_corridor.h"

#include <algorithm>
#include <cmath>

#include "ruleengine/rule_engine/detectors/geometric/geometry_view.h"

using geometry::lengthSquared2;
using geometry::Point2d;
using geometry::scale2D;

namespace {

using Gate = RouteCorridor::Gate;

double length(Point2d v) { return std::sqrt(lengthSquared2(v)); }
Point2d unit(Point2d v) { return {v.x / length(v), v.y / length(v)}; }

// From a route point to its left corner, for a width of 1. Nothing where the route turns straight back.
std::optional<Point2d> cornerOffset(const VCAConfigTrackSettings& route, size_t index) {
  const Point2d point = workPoint(route, index);
  if (index == 0) return geometry::perpRightD(unit(point - workPoint(route, 1)));
  const Point2d back = unit(workPoint(route, index - 1) - point);
  if (index + 1 == route.workPointCount) return geometry::perpRightD(back);

  // Both are normals of the angle's bisector; the longer one is the more precise.
  const Point2d ahead = unit(workPoint(route, index + 1) - point);
  Point2d normal = geometry::perpRightD(back + ahead);
  if (lengthSquared2(ahead - back) > lengthSquared2(normal)) normal = ahead - back;
  const double projection = back.x * normal.x + back.y * normal.y;
  if (projection == 0) return std::nullopt;
  return scale2D(geometry::perpRightD(normal), 1 / projection);
}

Point2d rounded(Point2d p) { return geometry::toDouble2(geometry::roundToI32(p)); }

// The whole numbers of a line's equation, relative to an origin. Its direction is kept to 9 bits.
class MovementLine {
 public:
  MovementLine(Point2d from, Point2d to, Point2d origin) : m_origin(origin) {
    auto a = static_cast<int64_t>(from.y - to.y);
    auto b = static_cast<int64_t>(to.x - from.x);
    auto c = static_cast<int64_t>(cross2(from - origin, to - from));
    for (; std::max(std::abs(a), std::abs(b)) >= kDirectionLimit; c >>= 1) {
      a >>= 1;
      b >>= 1;
    }
    m_equation = {static_cast<double>(a), static_cast<double>(b), static_cast<double>(c)};
  }

  double at(Point2d p) const {
    return m_equation.x * (p.x - m_origin.x) + m_equation.y * (p.y - m_origin.y) + m_equation.z;
  }

 private:
  static constexpr int64_t kDirectionLimit = 512;

  Point2d m_origin;
  geometry::Point3d m_equation;
};

// The quadrilateral between two gates.
struct Segment {
  // Both are 0 on their gate and have opposite signs between the gates.
  double offStart(Point2d p) const { return cross2(p - start.left, start.right - start.left); }
  double offEnd(Point2d p) const { return cross2(p - end.left, end.right - end.left); }

  // A bit for each edge beyond which the point lies.
  uint32_t outcode(Point2d p) const {
    return (offStart(p) >= 0 ? 1 : 0) | (offEnd(p) < 0 ? 2 : 0) |
           (cross2(p - start.left, end.left - start.left) < 0 ? 4 : 0) |
           (cross2(p - end.right, start.right - end.right) < 0 ? 8 : 0);
  }

  bool isConvex() const {
    const std::array corners{start.left, end.left, end.right, start.right};
    for (size_t i = 0; i < corners.size(); ++i) {
      if (cross2(corners[(i + 3) % 4] - corners[i], corners[(i + 1) % 4] - corners[i]) <= 0) return false;
    }
    return true;
  }

  // Of the point with these values of offStart() and offEnd(), or any common multiple of them. The weights make the
  // percentage linear along the left edge.
  std::optional<int32_t> percentage(double fromStart, double fromEnd) const {
    const double travelled = fromStart * offEnd(start.left);
    const double whole = travelled + fromEnd * offStart(end.left);
    if (whole == 0) return std::nullopt;
    return saturate<int32_t>(
        std::clamp(start.percent + std::trunc((end.percent - start.percent) * travelled / whole), 0.0, 100.0));
  }

  // A bit for each edge beyond which the point lies and, when there is none, its percentage.
  struct Place {
    uint32_t outside = 0;
    std::optional<int32_t> percent;
  };
  Place placeOf(Point2d p) const {
    const uint32_t outside = outcode(p);
    return {outside, outside == 0 ? percentage(offStart(p), offEnd(p)) : std::nullopt};
  }

  // Where a line meets the side edge that runs from `first` on the start gate to `last` on the end gate.
  std::optional<int32_t> percentageOnSide(const MovementLine& line, Point2d first, Point2d last) const {
    return percentage(-line.at(first) * offStart(last), line.at(last) * offEnd(first));
  }

  // Where the line of a movement comes in, or goes out: at the edge whose corners lie on either side of it, in the
  // order that tells the one from the other.
  std::optional<int32_t> percentageOnOutline(Point2d from, Point2d to, bool comingIn) const {
    const auto meets = [&](Point2d a, Point2d b) {
      return (cross2(a - from, to - from) < 0) == comingIn && (cross2(b - from, to - from) < 0) != comingIn;
    };
    if (meets(end.right, end.left)) return end.percent;
    if (meets(start.left, start.right)) return start.percent;
    const MovementLine line(from, to, start.left);
    if (meets(end.left, start.left)) return percentageOnSide(line, start.left, end.left);
    if (meets(start.right, end.right)) return percentageOnSide(line, start.right, end.right);
    return std::nullopt;
  }

  const Gate& start;
  const Gate& end;
};

// `outline` gives where the movement's line comes in (true) or goes out (false) through the outline.
template <class Outline>
std::optional<RouteCorridor::Passage> passageOf(const Segment::Place& from, const Segment::Place& to,
                                                const Outline& outline) {
  if ((from.outside & to.outside) != 0) return std::nullopt;
  const std::optional<int32_t> first = from.outside != 0 ? outline(true) : from.percent;
  const std::optional<int32_t> last = to.outside != 0 ? outline(false) : to.percent;
  if (!first || !last) return std::nullopt;
  return RouteCorridor::Passage{*first, *last};
}

}  // namespace

bool RouteCorridor::build(const VCAConfigTrackSettings& route) {
  m_gateCount = 0;
  const size_t count = route.workPointCount;
  if (count < 2) return false;

  std::array<double, VCAConfigTrackSettings::kMaxWorkPoints> lengthTo{};
  for (size_t i = 1; i < count; ++i) {
    if (workPoint(route, i) == workPoint(route, i - 1)) return false;
    lengthTo[i] = lengthTo[i - 1] + length(workPoint(route, i) - workPoint(route, i - 1));
  }
  for (size_t i = 0; i < count; ++i) {
    const std::optional<Point2d> offset = cornerOffset(route, i);
    if (!offset || route.workDistance[i] == 0) return false;
    const Point2d toLeft = scale2D(*offset, route.workDistance[i]);
    m_gates[i] = {rounded(workPoint(route, i) + toLeft), rounded(workPoint(route, i) - toLeft),
                  roundTo<int32_t>(100 * lengthTo[i] / lengthTo[count - 1])};
    if (i > 0 && !Segment{m_gates[i - 1], m_gates[i]}.isConvex()) return false;
  }
  m_gateCount = count;
  return true;
}

std::optional<RouteCorridor::Passage> RouteCorridor::passage(size_t segment, Point2d from, Point2d to) const {
  const Segment quad{m_gates[segment], m_gates[segment + 1]};
  return passageOf(quad.placeOf(from), quad.placeOf(to),
                   [&](bool comingIn) { return quad.percentageOnOutline(from, to, comingIn); });
}

std::optional<RouteCorridor::Passage> RouteCorridor::passageFrom(const RouteCorridor& before, size_t segment,
                                                                 Point2d from, Point2d toBefore, Point2d to) const {
  const Segment then{before.m_gates[segment], before.m_gates[segment + 1]};
  const Segment now{m_gates[segment], m_gates[segment + 1]};
  return passageOf(then.placeOf(from), now.placeOf(to),
                   [&](bool comingIn) { return then.percentageOnOutline(from, toBefore, comingIn); });
}
