#include "ruleengine/vcd/trajectory/resampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/trajectory/float_point.h"
#include "ruleengine/vcd/trajectory/trajectory_math.h"

namespace {

constexpr uint32_t kFewestPointsToSimplify = 3;

template <class Point>
Point takeFront(List<Point>& points) {
  const Point point = points.front();
  points.pop_front();
  return point;
}

template <class Point>
bool pushOrLog(List<Point>& points, const Point& point, const char* message) {
  if (points.push_back(point)) return true;
  vcaLogString(message);
  return false;
}

// Both give the point after `step` of `steps` equal steps.
template <class Point>
Point stepInFloats(const Point& from, const Point& to, uint32_t step, uint32_t steps) {
  const float t = static_cast<float>(step) / static_cast<float>(steps);
  return interpolate(C_VCDFloatPoint(to), C_VCDFloatPoint(from), t).toPoint();
}

// Rounds to the nearest value, halves upwards, alike on both sides of 0.
template <class Point>
Point stepInIntegers(const Point& from, const Point& to, uint32_t step, uint32_t steps) {
  const auto interpolateValue = [&]<class T>(T& value, T start) {
    const int64_t doubled = 2 * (int64_t{value} - start) * step + (2 * int64_t{start} + 1) * steps;
    value = static_cast<T>(floorDivide(doubled, 2 * int64_t{steps}));
  };
  Point point = to;
  Point::forEachValue(interpolateValue, point, from);
  point.m_time = from.m_time + static_cast<uint32_t>((uint64_t{to.m_time - from.m_time} * step + steps / 2) / steps);
  return point;
}

template <class Point>
bool hasRoomToExpand(const VCDTrajectoryRecord<Point>& record) {
  uint64_t count = record.m_points.size();
  for (auto point = ++record.begin(); point != record.end(); ++point) count += point->m_splits;
  return count <= record.kMaxPoints;
}

template <class Point, class Step>
bool expandPoints(List<Point>& points, Step stepBetween) {
  List<Point> samples(points.allocator());
  for (; !points.empty(); points.pop_front()) {
    Point point = points.front();
    const uint32_t steps = std::exchange(point.m_splits, 0) + 1;
    if (!samples.empty()) {
      const Point previous = samples.back();
      for (uint32_t step = 1; step < steps; ++step) {
        const Point sample = stepBetween(previous, point, step, steps);
        if (!pushOrLog(samples, sample, "ERROR VCDTrajectory push failed (3)\n")) return false;
      }
    }
    if (!pushOrLog(samples, point, "ERROR VcdTrajectory push failed (4)\n")) return false;
  }
  points.swap(samples);
  return true;
}

// Summed up, motion behaves like a position and can be interpolated.
template <class Step>
bool expandWithMotion(VCDTrajectory& trajectory, Step stepBetween) {
  if (!hasRoomToExpand(trajectory)) return false;
  trajectory.accumulateMotion();
  if (!expandPoints(trajectory.m_points, stepBetween)) return false;
  trajectory.differentiateMotion();
  return true;
}

// The straight lines from an anchor that pass within the tolerance of every sample since.
template <class Point>
class Cone {
 public:
  using FloatPoint = C_VCDFloatPoint<Point>;

  Cone(const Point& anchor, float tolerance, HalfRounding rounding)
      : m_anchor(anchor), m_tolerance(tolerance), m_rounding(rounding) {}

  void open(const FloatPoint& sample) {
    initCone(m_anchor, sample, m_lower, m_upper, m_tolerance);
    m_anchor.m_absorbed = 0;
  }

  // False, with the cone unchanged, when no line to a point of whole values would be left.
  bool absorb(const FloatPoint& sample) {
    if (!continuesSegment(sample)) return false;
    const float growth =
        static_cast<float>(sample.m_time - m_anchor.m_time) / static_cast<float>(m_upper.m_time - m_anchor.m_time);
    FloatPoint lower = m_lower;
    FloatPoint upper = m_upper;
    for (size_t i = 0; i < Point::kValueCount; ++i) {
      const float change = sample[i] - m_anchor[i];
      lower[i] = std::max(lower[i] * growth, change - m_tolerance);
      upper[i] = std::min(upper[i] * growth, change + m_tolerance);
      if (std::ceil(lower[i]) > std::floor(upper[i])) return false;
    }
    m_lower = lower;
    m_upper = upper;
    m_upper.m_time = sample.m_time;
    ++m_anchor.m_absorbed;
    return true;
  }

  // Gives the control point at the last sample, which is the next anchor.
  Point close() {
    addRoundedMidpoint(m_anchor, m_lower, m_upper, m_rounding);
    return m_anchor.toPoint();
  }

 private:
  bool continuesSegment(const FloatPoint& sample) const {
    return sample.m_marks == m_anchor.m_marks && sample.m_time - m_upper.m_time == m_lower.m_time &&
           m_upper.m_time != m_anchor.m_time && m_anchor.m_absorbed < std::numeric_limits<uint8_t>::max();
  }

  FloatPoint m_anchor;
  FloatPoint m_lower;
  FloatPoint m_upper;
  float m_tolerance;
  HalfRounding m_rounding;
};

template <class Point>
void simplifyPoints(VCDTrajectoryRecord<Point>& record, float tolerance, HalfRounding rounding) {
  record.m_tolerance = saturate<uint16_t>(std::ceil(tolerance));
  // A tolerance that is negative or no number counts as 0.
  tolerance = std::min<float>(record.m_tolerance, std::max(0.0F, tolerance));

  List<Point>& samples = record.m_points;
  List<Point> controlPoints(samples.allocator());
  const Point first = takeFront(samples);
  pushOrLog(controlPoints, first, "ERROR VCDTrajectory: push failed (0)\n");
  Cone cone(first, tolerance, rounding);
  cone.open(C_VCDFloatPoint(takeFront(samples)));
  while (!samples.empty()) {
    const C_VCDFloatPoint sample(takeFront(samples));
    if (cone.absorb(sample)) continue;
    pushOrLog(controlPoints, cone.close(), "ERROR VCDTrajectory push failed (1)\n");
    cone.open(sample);
  }
  pushOrLog(controlPoints, cone.close(), "ERROR VCDTrajectory push failed (2)\n");
  samples.swap(controlPoints);
}

void simplifyWithMotion(VCDTrajectory& trajectory, float tolerance, HalfRounding rounding) {
  trajectory.accumulateMotion();
  simplifyPoints(trajectory, tolerance, rounding);
  trajectory.differentiateMotion();
}

}  // namespace

bool expand(VCDTrajectory& trajectory) { return expandWithMotion(trajectory, stepInFloats<VCDTrajectory::Point>); }

bool expandWithIntegers(VCDTrajectory& trajectory) {
  return expandWithMotion(trajectory, stepInIntegers<VCDTrajectory::Point>);
}

bool expand(VCDFaceTrajectory& trajectory) {
  return hasRoomToExpand(trajectory) && expandPoints(trajectory.m_points, stepInIntegers<VCDFaceTrajectory::Point>);
}

void simplify(VCDTrajectory& trajectory, float tolerance) {
  if (trajectory.m_points.size() < kFewestPointsToSimplify || !trajectory.fillMissingMotion()) return;
  simplifyWithMotion(trajectory, tolerance, HalfRounding::AwayFromZero);
}

void simplifyUnchecked(VCDTrajectory& trajectory, float tolerance) {
  if (trajectory.m_points.size() < kFewestPointsToSimplify) return;
  trajectory.fillMissingMotion();
  simplifyWithMotion(trajectory, tolerance, HalfRounding::Up);
}

void simplify(VCDFaceTrajectory& trajectory, float tolerance) {
  if (trajectory.m_points.size() >= kFewestPointsToSimplify) simplifyPoints(trajectory, tolerance, HalfRounding::Up);
}
