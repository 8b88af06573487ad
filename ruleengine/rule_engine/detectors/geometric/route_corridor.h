#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/vcd/config/sections/geometry.h"

// The band around a route, a convex quadrilateral for each segment, in which every point has a percentage of the route.
class RouteCorridor {
 public:
  // The cut across the corridor at one of the route's points.
  struct Gate {
    geometry::Point2d left;
    geometry::Point2d right;
    int32_t percent = 0;
  };

  // Where a movement enters and leaves a segment, 0 to 100.
  struct Passage {
    int32_t from = 0;
    int32_t to = 0;
  };

  // From the route's work points and widths. False, leaving no gates, for fewer than two points, coincident points, a
  // width of 0 and a corridor that folds.
  bool build(const VCAConfigTrackSettings& route);

  // Segment j lies between the gates j and j + 1.
  std::span<const Gate> gates() const { return {m_gates.data(), m_gateCount}; }
  // Nothing when the movement misses the segment.
  std::optional<Passage> passage(size_t segment, geometry::Point2d from, geometry::Point2d to) const;
  // The same for a movement that starts in a frame of another size, of which `before` is the corridor, and ends in this
  // one's. Each end is judged in the frame where it was seen: in rounded pixels of the other size it might lie beyond
  // another edge. `from` and `toBefore` are in the pixels of the other frame and tell `before` where the movement's
  // line meets the segment's outline; `to` is in this one's. `before` must have as many gates.
  std::optional<Passage> passageFrom(const RouteCorridor& before, size_t segment, geometry::Point2d from,
                                     geometry::Point2d toBefore, geometry::Point2d to) const;

 private:
  std::array<Gate, VCAConfigTrackSettings::kMaxWorkPoints> m_gates{};
  size_t m_gateCount = 0;
};
