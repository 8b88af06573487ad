/*
 * Checks that simplifying a trajectory and expanding it again gives back its points, exactly on
 * straight runs and within the tolerance on a noisy track. The split count of a point says how
 * many evenly spaced points were dropped between it and the point before, and expansion
 * interpolates them anew. Objects and faces, plain and integer forms share the same expectations,
 * and one test sends the simplified path through the codec in between.
 */
#include "ruleengine/vcd/trajectory/resampling.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/trajectory/trajectory_codec.h"
#include "tests/ruleengine/vcd/trajectory/paths.h"

namespace {

using namespace test;
using testing::ElementsAre;
using Point = VCDTrajectory::Point;

Point after(uint8_t splits, Point point) {
  point.m_splits = splits;
  return point;
}

// Each step adds 10 to the time and 2 to x and takes 1 from y, so interpolation between the ends
// hits the points exactly.
ObjectPath::Points straightRun(uint32_t count) {
  ObjectPath::Points points;
  for (uint32_t i = 0; i < count; ++i) points.push_back(objectAt(10 * i, 20 + 2 * i, 1000 - i));
  return points;
}

TEST(Expansion, InterpolatesPlacesAndTimesAndSharesOutTheMotion) {
  // The cast picks the overload for objects, since expand also takes faces.
  for (const auto form : {static_cast<bool (*)(VCDTrajectory&)>(expand), expandWithIntegers}) {
    // The first point has no predecessor, so its split count of 9 comes back as 0. The motion is
    // shared out by running sums: for y = 4 these are 4/3, 8/3 and 4, rounded to 1, 3 and 4, which
    // leaves parts of 1, 2 and 1.
    ObjectPath path({after(9, objectAt(0, 10, 20)), after(2, moving(objectAt(100, 20, 17), {9, 4}))});
    ASSERT_TRUE(form(path));
    EXPECT_THAT(path.points(),
                ElementsAre(objectAt(0, 10, 20), moving(objectAt(33, 13, 19), {3, 1}),
                            moving(objectAt(67, 17, 18), {3, 2}), moving(objectAt(100, 20, 17), {3, 1})));
  }
}

// The integer forms round to the nearest value, halves upwards, on both sides of 0.
TEST(Expansion, IntegerFormsRoundNegativeValuesAsPositiveOnes) {
  const struct {
    int from;
    int to;
    std::vector<int> expanded;
  } cases[] = {
      {0, -3, {0, -1, -2, -3}}, {0, 3, {0, 1, 2, 3}}, {-10, -3, {-10, -8, -5, -3}},
      {10, 3, {10, 8, 5, 3}},   {-1, 1, {-1, 0, 1}},
  };
  for (const auto& [from, to, expanded] : cases) {
    SCOPED_TRACE(testing::Message() << from << " to " << to);
    // The list holds both ends, so four values mean two splits.
    const auto splits = static_cast<uint8_t>(expanded.size() - 2);
    // As y is the negative of x, each case covers both signs. From -10 to -3 the exact places are
    // -7.67 and -5.33, which round to -8 and -5.
    ObjectPath path({objectAt(0, from, -from), after(splits, objectAt(10 * (splits + 1), to, -to))});
    FacePath face;
    for (const Point& point : path) face.push_back(faceLike(point));
    ASSERT_TRUE(expandWithIntegers(path));
    ASSERT_TRUE(expand(face));

    ObjectPath::Points samples;
    FacePath::Points faceSamples;
    for (size_t i = 0; i < expanded.size(); ++i) {
      samples.push_back(objectAt(10 * i, expanded[i], -expanded[i]));
      faceSamples.push_back(faceLike(samples.back()));
    }
    EXPECT_EQ(path.points(), samples);
    EXPECT_EQ(face.points(), faceSamples);
  }
}

TEST(Expansion, APathAndItsMirrorImageComeBackAlike) {
  for (const int sign : {1, -1}) {
    // With offset 0 the boxes straddle 0, with -1000 all coordinates are negative.
    for (const int offset : {0, -1000}) {
      SCOPED_TRACE(testing::Message() << "sign " << sign << ", offset " << offset);
      ObjectPath::Points points;
      for (int i = 0; i < 4; ++i) points.push_back(objectAt(10 * i, offset + sign * i, offset - sign * i));
      ObjectPath path(points);
      FacePath face;
      for (const Point& point : points) face.push_back(faceLike(point));
      const FacePath::Points faceSamples = face.points();

      simplifyUnchecked(path, 0.25F);
      simplify(face, 0.25F);
      EXPECT_THAT(path.all(&Point::m_splits), ElementsAre(0, 2));
      EXPECT_THAT(face.all(&VCDFaceTrajectory::Point::m_splits), ElementsAre(0, 2));
      ASSERT_TRUE(expandWithIntegers(path));
      ASSERT_TRUE(expand(face));
      EXPECT_EQ(path.points(), points);
      EXPECT_EQ(face.points(), faceSamples);
    }
  }
}

TEST(Expansion, FailsWithoutNodesAndBeyondTheLimit) {
  ObjectPath starved({objectAt(0), after(5, objectAt(6))});
  // Set after construction, which draws on the same supply. Five points are due but three nodes
  // are left, and the failed call does not restore the path: just the last point remains.
  starved.nodesLeft = 3;
  EXPECT_FALSE(expand(starved));
  EXPECT_THAT(starved.all(&Point::m_time), ElementsAre(6));

  // The first split count does not matter, so this would become 1 + 256 * 256 = 65537 points. The
  // call refuses and leaves the 257 points in place.
  ObjectPath huge(ObjectPath::Points(257, after(255, objectAt(0))));
  EXPECT_FALSE(expand(huge));
  EXPECT_EQ(huge.m_points.size(), 257u);
}

TEST(Simplification, EndsASegmentOnlyWhereItMust) {
  // A split count ends at 255, so the 599 steps of 600 points fall into 256 + 256 + 87. A flag
  // that changes at time 40 closes the segment at time 30, after 2 splits, and the rest gets 5. In
  // "step" the times jump from 30 to 41, and this odd step of 11 needs a segment of its own with 0
  // splits.
  const struct {
    const char* name;
    uint32_t count;
    void (*change)(Point& point);
    std::vector<uint8_t> splits;
  } cases[] = {
      {"straight", 10, [](Point&) {}, {0, 8}},
      {"too short", 2, [](Point&) {}, {0, 0}},
      {"longer than a split count", 600, [](Point&) {}, {0, 255, 255, 86}},
      {"flags", 10, [](Point& point) { point.m_flags = point.m_time >= 40; }, {0, 2, 5}},
      {"motion flag", 10, [](Point& point) { point.m_hasMotion = point.m_time >= 40; }, {0, 2, 5}},
      {"step", 10, [](Point& point) { point.m_time += point.m_time >= 40; }, {0, 2, 0, 4}},
      {"no step", 4, [](Point& point) { point = objectAt(0); }, {0, 0, 0, 0}},
      {"simplified already", 4, [](Point& point) { point.m_splits = point.m_time == 30; }, {0, 0, 0, 1}},
  };
  for (const auto& [name, count, change, splits] : cases) {
    ObjectPath::Points points = straightRun(count);
    std::for_each(points.begin(), points.end(), change);
    ObjectPath path(points);
    simplify(path, 0.4F);
    EXPECT_EQ(path.all(&Point::m_splits), splits) << name;
    // The last case brings a split count along, which simplification leaves alone. Expanding it
    // would add a point that the samples lack.
    if (points.back().m_splits != 0) continue;
    ASSERT_TRUE(expand(path));
    EXPECT_EQ(path.points(), points) << name;
  }
}

TEST(Simplification, AFaceSegmentEndsWithItsCode) {
  FacePath path;
  // The first extra value grows with time and can be interpolated. The code cannot, so its change
  // at time 40 cuts the run just as a flag does.
  for (const Point& point : straightRun(10)) path.push_back(faceLike(point, point.m_time, 60000, point.m_time >= 40));
  const FacePath::Points samples = path.points();
  simplify(path, 1);
  EXPECT_THAT(path.all(&VCDFaceTrajectory::Point::m_splits), ElementsAre(0, 2, 5));
  ASSERT_TRUE(expand(path));
  EXPECT_EQ(path.points(), samples);
}

TEST(Simplification, ANoisyTrackSurvivesTheWireWithinItsTolerance) {
  constexpr int kTolerance = 3;
  std::mt19937 random(1);
  // Shifts the rounded value by -1, 0 or 1. The fixed seed repeats the same track on each run.
  const auto noisy = [&](double value) { return static_cast<int16_t>(std::lround(value) - 1 + random() % 3); };
  ObjectPath samples;
  for (int i = 0; i < 1000; ++i) {
    const Point point = objectAt(i, noisy(300 * std::sin(i / 90.0)), noisy(200 * std::cos(i / 140.0)));
    samples.push_back(moving(point, {noisy(2), noisy(-1)}));
  }

  for (const auto form : {static_cast<void (*)(VCDTrajectory&, float)>(simplify), simplifyUnchecked}) {
    ObjectPath path(samples.points());
    form(path, kTolerance);
    EXPECT_EQ(path.m_tolerance, kTolerance);
    EXPECT_LT(path.m_points.size(), 150u);

    std::vector<uint8_t> buffer(4000);
    C_VCDBitWriter writer(buffer);
    ASSERT_TRUE(encodeVCDTrajectory(writer, path, true));
    C_VCDBitReader reader(writer.written());
    // Decoding replaces the contents of the path that was just encoded.
    ASSERT_TRUE(decodeVCDTrajectory2(reader, path));
    ASSERT_TRUE(expand(path));
    // Equal times also mean equal counts, which the walk through both lists below relies on.
    ASSERT_EQ(path.all(&Point::m_time), samples.all(&Point::m_time));

    // The tolerance holds for the sum of the motions. The size comes back as the area of the box.
    ObjectPath expected(samples.points());
    expected.accumulateMotion();
    path.accumulateMotion();
    auto sample = expected.begin();
    for (Point& point : path) {
      point.m_size = sample->m_size;
      Point::forEachValue([&](auto value, auto truth) { ASSERT_NEAR(value, truth, kTolerance); }, point, *sample++);
    }
  }
}

}  // namespace
