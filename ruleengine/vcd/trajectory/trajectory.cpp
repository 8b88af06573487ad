#include "ruleengine/vcd/trajectory/trajectory.h"

#include <algorithm>
#include <cstdlib>

#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/trajectory/trajectory_math.h"

namespace {

struct Rescaler {
  void coordinate(int16_t& value) const { value = saturate<int16_t>(rescaleRound(value, from, to)); }

  // By magnitude, so that a motion and its reverse keep one length.
  void displacement(int16_t& value) const {
    value = saturate<int16_t>(rescaleRound(std::abs(value), from, to) * (value < 0 ? -1 : 1));
  }

  void centerAndBox(VCDTrajectoryPair& center, VCDTrajectoryBox& box) const {
    for (int16_t* value : {&center.x, &center.y, &box.left, &box.top, &box.right, &box.bottom}) coordinate(*value);
  }

  void operator()(C_VCDFaceTrajectoryPoint& point) const { centerAndBox(point.m_center, point.m_box); }

  void operator()(C_VCDTrajectoryControlPoint& point) const {
    centerAndBox(point.m_center, point.m_box);
    coordinate(point.m_base.x);
    coordinate(point.m_base.y);
    displacement(point.m_motion.x);
    displacement(point.m_motion.y);
  }

  uint16_t from;
  uint16_t to;
};

}  // namespace

template <class Point>
void VCDTrajectoryRecord<Point>::resetCommon() {
  static_cast<VCDTrajectoryHeader&>(*this) = {};
  m_points.clear();
}

template <class Point>
bool VCDTrajectoryRecord<Point>::appendPoints(const VCDTrajectoryRecord& other) {
  if (m_objectId != other.m_objectId || m_coordinateScale != other.m_coordinateScale ||
      m_timeUnit != other.m_timeUnit || m_baseTime != other.m_baseTime) {
    return false;
  }
  m_tolerance = std::max(m_tolerance, other.m_tolerance);
  // By count, since `other` may be this very record.
  auto point = other.begin();
  for (uint32_t left = other.m_points.size(); left != 0; --left, ++point) {
    if (!m_points.push_back(*point)) return false;
  }
  return true;
}

template <class Point>
bool VCDTrajectoryRecord<Point>::repeatLastPoint(uint32_t time) {
  Point point = m_points.empty() ? Point() : m_points.back();
  point.m_time = time;
  return m_points.push_back(point);
}

template <class Point>
void VCDTrajectoryRecord<Point>::setTimeUnit(uint32_t unit) {
  if (unit == 0) return;
  for (Point& point : m_points) point.m_time = rescaleTime(point.m_time, m_timeUnit, unit);
  m_timeUnit = unit;
}

template <class Point>
void VCDTrajectoryRecord<Point>::makeTimesAbsolute() {
  setTimeUnit(1);
  for (Point& point : m_points) point.m_time += m_baseTime;
  m_baseTime = 0;
}

template <class Point>
void VCDTrajectoryRecord<Point>::makeTimesRelative() {
  if (m_points.empty()) return;
  const uint32_t start = m_points.front().m_time;
  m_baseTime += start * m_timeUnit;
  for (Point& point : m_points) point.m_time -= start;
}

template <class Point>
uint32_t VCDTrajectoryRecord<Point>::setCoordinateScale(uint16_t scale) {
  if (scale == 0) return m_tolerance;
  std::for_each(begin(), end(), Rescaler{m_coordinateScale, scale});
  m_tolerance = saturate<uint16_t>(rescaleCeil(m_tolerance, m_coordinateScale, scale));
  m_coordinateScale = scale;
  return m_tolerance;
}

// Shrinks the unit until, for every time, the first multiple that reaches its tolerance window also lies inside it.
template <class Point>
uint32_t VCDTrajectoryRecord<Point>::largestTimeUnit(uint32_t tolerance) const {
  uint64_t unit = kUnboundedTimeUnit;
  for (uint64_t previous = 0; unit != previous && unit > 1;) {
    previous = unit;
    for (auto point = ++begin(); point != end(); ++point) {
      const uint64_t time = point->m_time;
      if (time <= tolerance) continue;
      const uint64_t multiple = (time - tolerance + unit - 1) / unit;
      unit = std::min(unit, (time + tolerance) / multiple);
    }
  }
  return static_cast<uint32_t>(unit);
}

template class VCDTrajectoryRecord<C_VCDTrajectoryControlPoint>;
template class VCDTrajectoryRecord<C_VCDFaceTrajectoryPoint>;

void VCDTrajectory::reset() {
  resetCommon();
  m_contentFlags = TrajectoryContent::Default;
  m_motionPrecision = kDefaultMotionPrecision;
}

bool VCDTrajectory::push_back(const Point& point) {
  if (!m_points.push_back(point)) return false;
  if (point.m_hasMotion) m_contentFlags |= TrajectoryContent::Motion;
  return true;
}

bool VCDTrajectory::append(const VCDTrajectory& other) {
  const uint32_t formerSize = m_points.size();
  const bool isComplete = appendPoints(other);
  if (std::any_of(std::next(begin(), formerSize), end(), [](const Point& point) { return point.m_hasMotion; })) {
    m_contentFlags |= TrajectoryContent::Motion;
  }
  return isComplete;
}

bool VCDTrajectory::appendHoldPoint(uint32_t time) {
  return (m_contentFlags & TrajectoryContent::HoldPoint) && repeatLastPoint(time);
}

uint32_t VCDTrajectory::findTimeUnit(uint32_t tolerance) const {
  const uint32_t unit = largestTimeUnit(tolerance);
  return unit == kUnboundedTimeUnit ? 1 : unit;
}

void VCDTrajectory::setMotionPrecision(uint8_t bits) {
  const int32_t shift = std::min(std::abs(bits - m_motionPrecision), 16);
  const int32_t remainderMask = (1 << shift) - 1;
  for (const auto axis : {&VCDTrajectoryPair::x, &VCDTrajectoryPair::y}) {
    int32_t carry = remainderMask >> 1;
    for (Point& point : m_points) {
      int16_t& value = point.m_motion.*axis;
      const int32_t sum = carry + value;
      value = static_cast<int16_t>(bits > m_motionPrecision ? value << shift : sum >> shift);
      carry = sum & remainderMask;
    }
  }
  m_motionPrecision = bits;
}

void VCDTrajectory::accumulateMotion() {
  VCDTrajectoryPair sum;
  for (Point& point : m_points) point.m_motion = sum = sum + point.m_motion;
}

void VCDTrajectory::differentiateMotion() {
  VCDTrajectoryPair previous;
  for (Point& point : m_points) previous = std::exchange(point.m_motion, point.m_motion - previous);
}

bool VCDTrajectory::fillMissingMotion() {
  VCDTrajectoryPair last;
  for (Point& point : m_points) {
    if (point.m_splits != 0) return false;
    if (point.m_hasMotion) last = point.m_motion;
    point.m_motion = last;
  }
  return true;
}

void VCDFaceTrajectory::reset() {
  resetCommon();
  m_flag7 = false;
  m_flag6 = false;
}
