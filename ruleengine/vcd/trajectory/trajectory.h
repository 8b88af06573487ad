#pragma once

#include <cstdint>

#include "ruleengine/vcd/trajectory/list.h"
#include "ruleengine/vcd/trajectory/trajectory_point.h"

// Which parts of the points travel. The reader derives the center or the corner when only the other one does.
namespace TrajectoryContent {
inline constexpr uint8_t Centers = 0x01;
inline constexpr uint8_t Corners = 0x02;
inline constexpr uint8_t Motion = 0x04;
inline constexpr uint8_t BoxSizes = 0x08;
inline constexpr uint8_t CenterOffsets = 0x10;  // the center against the middle of the box
inline constexpr uint8_t PointFlags = 0x20;
inline constexpr uint8_t HoldPoint = 0x40;  // no part of a point: allows appendHoldPoint()
inline constexpr uint8_t Reserved = 0x80;   // carried unchanged
inline constexpr uint8_t Default = Centers | BoxSizes | CenterOffsets | PointFlags;
}  // namespace TrajectoryContent

struct VCDTrajectoryHeader {
  bool operator==(const VCDTrajectoryHeader&) const = default;

  bool m_valid = true;
  uint32_t m_objectId = 0xFFFFFFFF;
  uint16_t m_coordinateScale = 1;  // pixels
  uint32_t m_timeUnit = 1;         // 90 kHz ticks
  uint16_t m_tolerance = 1;        // of the simplification, in coordinate units; up to 15 can be written
  uint32_t m_baseTime = 0;         // 90 kHz time stamp
};

// What the paths of objects and of faces have in common. The points come from an allocator of the caller's, which must
// outlive the record:
//
//   VCDTrajectory::DynamicAllocator allocator;
//   VCDTrajectory trajectory(&allocator);
//
// An operation that appends gives false when it gets no node; the points appended so far stay. Not thread-safe.
template <class PointType>
class VCDTrajectoryRecord : public VCDTrajectoryHeader {
 public:
  using Point = PointType;
  using Allocator = typename List<Point>::Allocator;
  using DynamicAllocator = C_VCDDynamicListAllocator<typename List<Point>::Node>;

  static constexpr uint32_t kMaxPoints = 65535;

  explicit VCDTrajectoryRecord(Allocator* allocator = nullptr) : m_points(allocator) {}

  auto begin() { return m_points.begin(); }
  auto end() { return m_points.end(); }
  auto begin() const { return m_points.begin(); }
  auto end() const { return m_points.end(); }

  // Rounds every time to the new unit. A unit of 0 is ignored.
  void setTimeUnit(uint32_t unit);
  // Afterwards every time is a 90 kHz time stamp.
  void makeTimesAbsolute();
  // Moves the base time to the first point.
  void makeTimesRelative();
  // Rounds every coordinate to the new scale and gives the new tolerance. A scale of 0 is ignored.
  uint32_t setCoordinateScale(uint16_t scale);

  List<Point> m_points;  // in time order

 protected:
  static constexpr uint32_t kUnboundedTimeUnit = 1'000'000'000;

  void resetCommon();
  bool appendPoints(const VCDTrajectoryRecord& other);
  bool repeatLastPoint(uint32_t time);
  uint32_t largestTimeUnit(uint32_t tolerance) const;
};

extern template class VCDTrajectoryRecord<C_VCDTrajectoryControlPoint>;
extern template class VCDTrajectoryRecord<C_VCDFaceTrajectoryPoint>;

// The recent path of a tracked object.
class VCDTrajectory : public VCDTrajectoryRecord<C_VCDTrajectoryControlPoint> {
 public:
  static constexpr uint8_t kDefaultMotionPrecision = 4;

  using VCDTrajectoryRecord::VCDTrajectoryRecord;

  // Back to the defaults and no points. The allocator stays.
  void reset();

  bool push_back() { return m_points.push_back(); }
  // Here and in append(), a point with motion switches TrajectoryContent::Motion on.
  bool push_back(const Point& point);
  // False, with nothing copied, unless object, scale, time unit and base time agree.
  bool append(const VCDTrajectory& other);
  // Repeats the last point at that time. Needs TrajectoryContent::HoldPoint.
  bool appendHoldPoint(uint32_t time);

  // The largest step of which every time is a multiple, give or take the tolerance; 1 when nothing bounds it.
  uint32_t findTimeUnit(uint32_t tolerance) const;

  // What a coarser precision rounds away is carried into the next point, so that the sum of the motions stays.
  void setMotionPrecision(uint8_t bits);
  // From displacements to their running sum, and back.
  void accumulateMotion();
  void differentiateMotion();
  // Points without motion get the last one seen. Stops, with false, at the first point that has a split count.
  bool fillMissingMotion();

  uint8_t m_contentFlags = TrajectoryContent::Default;
  uint8_t m_motionPrecision = kDefaultMotionPrecision;  // fractional bits; up to 7 can be written
};

// The recent path of a tracked face. Its operations are those of VCDTrajectory.
class VCDFaceTrajectory : public VCDTrajectoryRecord<C_VCDFaceTrajectoryPoint> {
 public:
  using VCDTrajectoryRecord::VCDTrajectoryRecord;

  void reset();

  bool push_back() { return m_points.push_back(); }
  bool push_back(const Point& point) { return m_points.push_back(point); }
  bool append(const VCDFaceTrajectory& other) { return appendPoints(other); }
  bool appendHoldPoint(uint32_t time) { return m_flag6 && repeatLastPoint(time); }

  // 1,000,000,000 when nothing bounds it.
  uint32_t findTimeUnit(uint32_t tolerance) const { return largestTimeUnit(tolerance); }

  bool m_flag7 = false;  // travels as TrajectoryContent::Reserved
  bool m_flag6 = false;  // travels as TrajectoryContent::HoldPoint
};
