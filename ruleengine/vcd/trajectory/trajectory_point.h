#pragma once

#include <cstddef>
#include <cstdint>

#include "ruleengine/base/geometry_math.h"

// Coordinates count in the record's coordinate scale, times in its time unit from its base time.
using VCDTrajectoryPair = geometry::Point2<int16_t>;

struct VCDTrajectoryBox {
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool operator==(const VCDTrajectoryBox&) const = default;

  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};

struct C_VCDTrajectoryControlPoint {
  static constexpr size_t kValueCount = 11;

  // The values that change along a straight line between control points. Calls visit() once for each, with that value
  // of every given point.
  template <class Visit, class... Points>
  static void forEachValue(Visit visit, Points&... points) {
    visit(points.m_center.x...);
    visit(points.m_center.y...);
    visit(points.m_base.x...);
    visit(points.m_base.y...);
    visit(points.m_box.left...);
    visit(points.m_box.top...);
    visit(points.m_box.right...);
    visit(points.m_box.bottom...);
    visit(points.m_motion.x...);
    visit(points.m_motion.y...);
    visit(points.m_size...);
  }

  // On the values and the time, wrapping.
  C_VCDTrajectoryControlPoint& operator+=(const C_VCDTrajectoryControlPoint& other);
  C_VCDTrajectoryControlPoint& operator-=(const C_VCDTrajectoryControlPoint& other);
  // Split count, flags and motion flag are those of `other`.
  C_VCDTrajectoryControlPoint operator-(const C_VCDTrajectoryControlPoint& other) const;
  bool operator==(const C_VCDTrajectoryControlPoint&) const = default;

  VCDTrajectoryPair m_center;
  VCDTrajectoryPair m_base;  // where the object stands
  VCDTrajectoryBox m_box;
  VCDTrajectoryPair m_motion;  // since the previous point, with the record's motion precision
  uint32_t m_time = 0;
  uint8_t m_splits = 0;  // samples dropped since the previous point
  uint8_t m_flags = 0;
  bool m_hasMotion = false;
  uint32_t m_size = 0;  // the area of the box
};

struct C_VCDFaceTrajectoryPoint {
  static constexpr size_t kValueCount = 8;

  template <class Visit, class... Points>
  static void forEachValue(Visit visit, Points&... points) {
    visit(points.m_center.x...);
    visit(points.m_center.y...);
    visit(points.m_box.left...);
    visit(points.m_box.top...);
    visit(points.m_box.right...);
    visit(points.m_box.bottom...);
    visit(points.m_aux1...);
    visit(points.m_aux2...);
  }

  C_VCDFaceTrajectoryPoint& operator+=(const C_VCDFaceTrajectoryPoint& other);
  C_VCDFaceTrajectoryPoint& operator-=(const C_VCDFaceTrajectoryPoint& other);
  bool operator==(const C_VCDFaceTrajectoryPoint&) const = default;

  VCDTrajectoryPair m_center;
  VCDTrajectoryBox m_box;
  uint32_t m_time = 0;
  uint8_t m_splits = 0;
  uint8_t m_flags = 0;
  // The analysis gives these three their meaning.
  uint16_t m_aux1 = 0;
  uint16_t m_aux2 = 0;
  uint32_t m_auxCode = 0;  // 31 bits travel
};
