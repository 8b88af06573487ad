/*
 * Builds short trajectories for tests and turns them back into plain vectors that can be compared
 * and printed. A Path is both a record and the allocator of that record's nodes, so a test can cut
 * the supply of nodes at a chosen moment. The point builders also fill in derived fields, which
 * lets expected points be compared whole.
 */
#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include "ruleengine/vcd/trajectory/trajectory.h"

// Naming kValueCount in the return type keeps this overload away from types without that member.
template <class Point>
auto operator<<(std::ostream& out, const Point& point) -> decltype(Point::kValueCount, out) {
  Point::forEachValue([&](auto value) { out << value << ' '; }, point);
  return out << "time " << point.m_time << " splits " << int{point.m_splits} << " flags " << int{point.m_flags};
}

namespace test {

// Gives out a limited number of nodes.
template <class Record>
class RationedAllocator : public Record::DynamicAllocator {
 public:
  typename List<typename Record::Point>::Node* allocate() override {
    // The count falls on refusals too, so after running out it keeps refusing until a test sets it
    // anew.
    return nodesLeft-- > 0 ? Record::DynamicAllocator::allocate() : nullptr;
  }

  int nodesLeft = 1'000'000;
};

// A record with an allocator of its own.
template <class Record>
struct Path : RationedAllocator<Record>, Record {
  using Points = std::vector<typename Record::Point>;

  // The allocator is the first base, so it exists before the record gets its address and outlives
  // the record.
  explicit Path(const Points& points = {}) : Record(this) {
    for (const auto& point : points) this->push_back(point);
  }

  Points points() const { return {this->begin(), this->end()}; }

  template <class Field>
  std::vector<Field> all(Field Record::Point::*field) const {
    std::vector<Field> values;
    for (const auto& point : *this) values.push_back(point.*field);
    return values;
  }
};

using ObjectPath = Path<VCDTrajectory>;
using FacePath = Path<VCDFaceTrajectory>;

// With the base point and size that a reader derives.
inline VCDTrajectory::Point objectAt(uint32_t time, VCDTrajectoryPair center, VCDTrajectoryBox box) {
  VCDTrajectory::Point point;
  point.m_time = time;
  point.m_center = center;
  point.m_base = {center.x, static_cast<int16_t>(box.bottom - 1)};
  point.m_box = box;
  point.m_size = box.width() * box.height();
  return point;
}

// Puts a box of 8 by 12 around the center: (10, 20) gives {6, 14, 14, 26}, base (10, 25) and size
// 96.
inline VCDTrajectory::Point objectAt(uint32_t time, int x = 0, int y = 0) {
  const auto at = [](int value) { return static_cast<int16_t>(value); };
  return objectAt(time, {at(x), at(y)}, {at(x - 4), at(y - 6), at(x + 4), at(y + 6)});
}

inline VCDTrajectory::Point moving(VCDTrajectory::Point point, VCDTrajectoryPair motion) {
  point.m_motion = motion;
  point.m_hasMotion = true;
  return point;
}

inline VCDFaceTrajectory::Point faceLike(const VCDTrajectory::Point& object, uint16_t aux1 = 0, uint16_t aux2 = 0,
                                         uint32_t auxCode = 0) {
  return {object.m_center, object.m_box, object.m_time, object.m_splits, object.m_flags, aux1, aux2, auxCode};
}

}  // namespace test
