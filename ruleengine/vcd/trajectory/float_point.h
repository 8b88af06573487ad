#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/trajectory/trajectory_point.h"

// A trajectory point with its values in single precision, in the order of Point::forEachValue().
template <class Point>
class C_VCDFloatPoint {
 public:
  static constexpr size_t kValueCount = Point::kValueCount;

  C_VCDFloatPoint() = default;
  explicit C_VCDFloatPoint(const Point& point)
      : m_time(point.m_time), m_absorbed(point.m_splits), m_marks(marksOf(point)) {
    size_t i = 0;
    Point::forEachValue([&](auto value) { m_values[i++] = static_cast<float>(value); }, point);
  }

  // Rounds halves away from zero.
  Point toPoint() const {
    Point point;
    size_t i = 0;
    Point::forEachValue([&]<class T>(T& value) { value = saturate<T>(std::round(m_values[i++])); }, point);
    point.m_time = m_time;
    point.m_splits = m_absorbed;
    applyMarks(point);
    return point;
  }

  float& operator[](size_t i) { return m_values[i]; }
  float operator[](size_t i) const { return m_values[i]; }

  // What cannot be interpolated, and so holds for a whole segment.
  struct Marks {
    bool operator==(const Marks&) const = default;

    uint8_t flags = 0;
    bool hasMotion = false;  // objects only
    uint32_t auxCode = 0;    // faces only
  };

  std::array<float, kValueCount> m_values{};
  uint32_t m_time = 0;
  uint8_t m_absorbed = 0;  // the split count
  Marks m_marks;

 private:
  static Marks marksOf(const C_VCDTrajectoryControlPoint& point) { return {point.m_flags, point.m_hasMotion, 0}; }
  static Marks marksOf(const C_VCDFaceTrajectoryPoint& point) { return {point.m_flags, false, point.m_auxCode}; }

  void applyMarks(C_VCDTrajectoryControlPoint& point) const {
    point.m_flags = m_marks.flags;
    point.m_hasMotion = m_marks.hasMotion;
  }
  void applyMarks(C_VCDFaceTrajectoryPoint& point) const {
    point.m_flags = m_marks.flags;
    point.m_auxCode = m_marks.auxCode;
  }
};

using C_VCDTrajectoryFloatPoint = C_VCDFloatPoint<C_VCDTrajectoryControlPoint>;

// From `earlier` at t = 0 to `later` at t = 1, with the marks of `later`.
template <class Point>
C_VCDFloatPoint<Point> interpolate(const C_VCDFloatPoint<Point>& later, const C_VCDFloatPoint<Point>& earlier,
                                   float t) {
  C_VCDFloatPoint<Point> between;
  for (size_t i = 0; i < Point::kValueCount; ++i) between[i] = t * later[i] + (1 - t) * earlier[i];
  const auto duration = static_cast<float>(later.m_time - earlier.m_time);
  between.m_time = earlier.m_time + saturate<uint32_t>(std::round(duration * t));
  between.m_marks = later.m_marks;
  return between;
}

// Opens a segment from `anchor` to `candidate`, whose marks the anchor takes. `lower` and `upper` bound the change from
// the anchor that a straight line may show at the segment's last sample. The time of `lower` is the step between
// samples, that of `upper` the time of the last sample.
template <class Point>
void initCone(C_VCDFloatPoint<Point>& anchor, const C_VCDFloatPoint<Point>& candidate, C_VCDFloatPoint<Point>& lower,
              C_VCDFloatPoint<Point>& upper, float tolerance) {
  for (size_t i = 0; i < Point::kValueCount; ++i) {
    lower[i] = candidate[i] - anchor[i] - tolerance;
    upper[i] = candidate[i] - anchor[i] + tolerance;
  }
  lower.m_time = candidate.m_time - anchor.m_time;
  upper.m_time = candidate.m_time;
  anchor.m_marks = candidate.m_marks;
}

enum class HalfRounding { AwayFromZero, Up };

// Closes the segment: the anchor becomes the control point at its last sample.
template <class Point>
void addRoundedMidpoint(C_VCDFloatPoint<Point>& anchor, const C_VCDFloatPoint<Point>& lower,
                        const C_VCDFloatPoint<Point>& upper, HalfRounding rounding = HalfRounding::AwayFromZero) {
  for (size_t i = 0; i < Point::kValueCount; ++i) {
    const float sum = lower[i] + upper[i];
    anchor[i] += rounding == HalfRounding::Up ? std::floor((sum + 1) * 0.5F) : std::round(sum * 0.5F);
  }
  anchor.m_time = upper.m_time;
}
