#include "ruleengine/vcd/trajectory/trajectory_point.h"

namespace {

template <class Point>
Point& add(Point& point, const Point& other) {
  Point::forEachValue([](auto& value, auto term) { value += term; }, point, other);
  point.m_time += other.m_time;
  return point;
}

template <class Point>
Point& subtract(Point& point, const Point& other) {
  Point::forEachValue([](auto& value, auto term) { value -= term; }, point, other);
  point.m_time -= other.m_time;
  return point;
}

}  // namespace

C_VCDTrajectoryControlPoint& C_VCDTrajectoryControlPoint::operator+=(const C_VCDTrajectoryControlPoint& other) {
  return add(*this, other);
}

C_VCDTrajectoryControlPoint& C_VCDTrajectoryControlPoint::operator-=(const C_VCDTrajectoryControlPoint& other) {
  return subtract(*this, other);
}

C_VCDTrajectoryControlPoint C_VCDTrajectoryControlPoint::operator-(const C_VCDTrajectoryControlPoint& other) const {
  C_VCDTrajectoryControlPoint difference = *this;
  difference.m_splits = other.m_splits;
  difference.m_flags = other.m_flags;
  difference.m_hasMotion = other.m_hasMotion;
  return difference -= other;
}

C_VCDFaceTrajectoryPoint& C_VCDFaceTrajectoryPoint::operator+=(const C_VCDFaceTrajectoryPoint& other) {
  return add(*this, other);
}

C_VCDFaceTrajectoryPoint& C_VCDFaceTrajectoryPoint::operator-=(const C_VCDFaceTrajectoryPoint& other) {
  return subtract(*this, other);
}
