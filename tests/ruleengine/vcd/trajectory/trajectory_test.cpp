/*
 * Checks the trajectory records in memory: how nodes are reused, how paths are joined, and how
 * times, coordinates and motions change their units. The expected numbers settle which way each
 * conversion rounds and that errors do not add up along a path. Several tests call the conversions
 * one after another on the same path, so each result builds on the one before.
 */
#include <gmock/gmock.h>

#include "ruleengine/vcd/trajectory/trajectory_math.h"
#include "tests/ruleengine/vcd/trajectory/paths.h"

namespace {

using namespace test;
using testing::ElementsAre;
using Point = VCDTrajectory::Point;

ObjectPath::Points atTimes(std::initializer_list<uint32_t> times) {
  ObjectPath::Points points;
  for (const uint32_t time : times) points.push_back(objectAt(time));
  return points;
}

TEST(TrajectoryList, RefillingReusesTheNodes) {
  ObjectPath path(atTimes({1, 2, 3}));
  path.reset();
  // Popping from the emptied list must do nothing, so that the count of free nodes stays right.
  path.m_points.pop_front();
  EXPECT_EQ(path.freeCount(), 3u);
  for (const Point& point : atTimes({4, 5})) path.push_back(point);
  EXPECT_THAT(path.all(&Point::m_time), ElementsAre(4, 5));
  EXPECT_EQ(path.createdCount(), 3u);
  EXPECT_FALSE(VCDTrajectory().push_back()) << "no allocator";
}

TEST(Trajectory, AppendsOnlyItsOwnKindAndKeepsWhatItGot) {
  ObjectPath path(atTimes({1}));
  ObjectPath more({moving(objectAt(2), {1, 1}), objectAt(3)});
  more.m_tolerance = 4;
  more.m_objectId = 7;
  // The object numbers differ, so the call must leave the header alone as well.
  EXPECT_FALSE(path.append(more));
  EXPECT_EQ(path.m_tolerance, 1);

  path.m_objectId = 7;
  // One node for two points: the call fails after appending the first and has already merged
  // tolerance and content flags.
  path.nodesLeft = 1;
  EXPECT_FALSE(path.append(more));
  EXPECT_EQ(path.m_tolerance, 4);
  EXPECT_TRUE(path.m_contentFlags & TrajectoryContent::Motion);

  path.nodesLeft = 10;
  // Appending a path to itself has to stop at its old end, so 1, 2 becomes 1, 2, 1, 2.
  EXPECT_TRUE(path.append(path));
  EXPECT_FALSE(path.appendHoldPoint(9));
  path.m_contentFlags |= TrajectoryContent::HoldPoint;
  EXPECT_TRUE(path.appendHoldPoint(9));
  EXPECT_THAT(path.all(&Point::m_time), ElementsAre(1, 2, 1, 2, 9));
  EXPECT_TRUE(path.m_points.back().m_hasMotion);
}

TEST(Trajectory, TimesStayExactBetweenUnitsAndBases) {
  ObjectPath path(atTimes({2, 3, (1 << 24) + 3}));
  path.m_timeUnit = 3;
  path.m_baseTime = 1000;
  // The first time, 2 units of 3, moves into the base as 6. The last one becomes 2^24 + 1, which a
  // float cannot hold.
  path.makeTimesRelative();
  EXPECT_EQ(path.m_baseTime, 1006u);
  path.setTimeUnit(0);
  path.makeTimesAbsolute();
  EXPECT_THAT(path.all(&Point::m_time), ElementsAre(1006, 1009, 1009 + (3 << 24)));
  // Rounds to the nearest unit: 50332657 / 10 gives 5033266.
  path.setTimeUnit(10);
  EXPECT_THAT(path.all(&Point::m_time), ElementsAre(101, 101, 5033266));
}

TEST(Trajectory, FindsTheLargestTimeUnit) {
  EXPECT_EQ(ObjectPath(atTimes({0, 60, 90, 150})).findTimeUnit(0), 30u);
  // 31 will do because 30 and 61 are within 1 of 31 and 62.
  EXPECT_EQ(ObjectPath(atTimes({0, 30, 61})).findTimeUnit(1), 31u);
  EXPECT_EQ(ObjectPath(atTimes({0, 30, 61})).findTimeUnit(0), 1u);
  EXPECT_EQ(ObjectPath(atTimes({0, 1})).findTimeUnit(1), 1u);
  EXPECT_EQ(FacePath().findTimeUnit(1), 1'000'000'000u);
}

TEST(Trajectory, ANewScaleAppliesToEveryCoordinate) {
  ObjectPath path({moving(objectAt(0, {11, 20}, {7, 14, 15, 27}), {6, -4})});
  path.m_tolerance = 3;
  // A scale of 0 changes nothing. The result is the tolerance in the new scale, rounded up: 3 / 2
  // gives 2.
  EXPECT_EQ(path.setCoordinateScale(0), 3u);
  EXPECT_EQ(path.setCoordinateScale(2), 2u);
  Point expected = moving(objectAt(0, {6, 10}, {4, 7, 8, 14}), {3, -2});
  // The size keeps the area of the old box and does not follow the scale.
  expected.m_size = 8 * 13;
  EXPECT_THAT(path.points(), ElementsAre(expected));
}

TEST(Trajectory, ANewScaleRoundsNegativeCoordinatesAsPositiveOnes) {
  ObjectPath path({objectAt(0, {-2, 2}, {-5, -4, 4, 5})});
  path.setCoordinateScale(3);
  EXPECT_EQ(path.m_points.front().m_center, (VCDTrajectoryPair{-1, 1}));
  EXPECT_EQ(path.m_points.front().m_box, (VCDTrajectoryBox{-2, -1, 1, 2}));
  EXPECT_EQ(path.m_points.front().m_base, (VCDTrajectoryPair{-1, 1}));
}

TEST(TrajectoryMath, RescalingRoundsOnBothSidesOfZeroAlike) {
  // The factor is from / to, and halves go upwards: -3 / 2 rounds to -1 and 1 / 2 to 1.
  const struct {
    int32_t value;
    uint16_t from, to;
    int64_t rounded, ceiling;
  } cases[] = {
      {-2, 1, 3, -1, 0},
      {2, 1, 3, 1, 1},
      {-5, 1, 3, -2, -1},
      {5, 1, 3, 2, 2},
      {-1, 1, 2, 0, 0},
      {1, 1, 2, 1, 1},
      {-3, 1, 2, -1, -1},
      {-2, 1, 2, -1, -1},
      {-7, 3, 4, -5, -5},
      {7, 3, 4, 5, 6},
      {-32768, 2, 3, -21845, -21845},
  };
  for (const auto& [value, from, to, rounded, ceiling] : cases) {
    EXPECT_EQ(rescaleRound(value, from, to), rounded) << value << " x " << from << " / " << to;
    EXPECT_EQ(rescaleCeil(value, from, to), ceiling) << value << " x " << from << " / " << to;
  }
}

TEST(Trajectory, ACoarserMotionPrecisionCarriesTheRemainders) {
  ObjectPath path(ObjectPath::Points(4, moving(objectAt(0), {1, -1})));
  using Pair = VCDTrajectoryPair;
  // Four old units make one new one, and what rounding leaves over moves on to the next point. The
  // x sums 1, 2, 3, 4 become 0, 0, 1, 1, and the y sums 0, -1, -1, -1, so the totals stay exact.
  path.setMotionPrecision(2);
  EXPECT_THAT(path.all(&Point::m_motion), ElementsAre(Pair{0, 0}, Pair{0, -1}, Pair{1, 0}, Pair{0, 0}));
  path.setMotionPrecision(5);
  EXPECT_THAT(path.all(&Point::m_motion), ElementsAre(Pair{0, 0}, Pair{0, -8}, Pair{8, 0}, Pair{0, 0}));
}

TEST(TrajectoryPoint, ADifferenceAddsUpAgain) {
  // The x values differ by 60000, more than int16_t can hold, and adding b must still lead back to
  // a.
  const Point a = moving(objectAt(5, -30000, 7), {1, 2});
  const Point b = moving(objectAt(9, {30000, 1}, {1, 2, 30, 40}), {-3, 4});
  EXPECT_EQ((a - b) += b, a);
  EXPECT_EQ((b - a).m_time, 4u);
}

}  // namespace
