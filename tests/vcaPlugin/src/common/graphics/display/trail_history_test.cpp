/*
 * Checks how trails grow, are smoothed, are thinned out and disappear as the history is rebuilt
 * from one set of records after another. The place helper makes the records and passes the time,
 * and the callback it gives to rebuild collects the ids whose trails were dropped. Tests then look
 * at object 1's trail, so the order and the times of the place calls are what they really vary.
 */
#include "vcaPlugin/src/common/graphics/display/objects/trail_history.h"

#include <gtest/gtest.h>

#include "ruleengine/vcd/ptz/homo_transform.h"
#include "tests/support/stream_builder.h"

namespace {

using Gdiplus::PointF;

constexpr uint64_t kSecond = 90000;

class TrailHistoryTest : public testing::Test {
 protected:
  // Objects 1 to `count`, all with this centroid.
  void place(int32_t x, int32_t y, uint64_t time, uint32_t count = 1) {
    std::vector<VcdObjectRecord> records(count);
    for (uint32_t i = 0; i < count; ++i) {
      records[i].m_id = i + 1;
      records[i].m_hasShape = true;
      records[i].m_shape = test::polygonShape({{x - 5, y - 5}, {x + 5, y - 5}, {x + 5, y + 5}, {x - 5, y + 5}});
    }
    m_history.rebuild(records, time, [this](uint32_t id) { m_forgotten.push_back(id); });
  }

  const Trail& trail() const { return m_history.trails().at(1); }

  TrailHistory m_history;
  std::vector<uint32_t> m_forgotten;
};

TEST_F(TrailHistoryTest, SmoothsTheNewestPointsAndKeepsTheEnds) {
  for (const VCDPoint point : {VCDPoint{0, 0}, {30, 90}, {60, 0}, {90, 60}}) place(point.x, point.y, 0);
  // The heights match means of three neighbours. The third point turns the second into (0 + 90 +
  // 0) / 3 = 30; the fourth turns the third into (30 + 0 + 60) / 3 = 30 and then the second into
  // (0 + 30 + 30) / 3 = 20.
  EXPECT_EQ(trail().m_centroids, (std::vector<PointF>{{0, 0}, {30, 20}, {60, 30}, {90, 60}}));
  EXPECT_EQ(trail().m_basePoints.back(), (PointF{90, 65}));
}

TEST_F(TrailHistoryTest, RestingObjectAddsNoPoints) {
  for (int i = 0; i < 50; ++i) place(100 + i % 2, 100, i);
  EXPECT_EQ(trail().size(), 3U);
  EXPECT_EQ(trail().m_centroids.back(), (PointF{101, 100}));
}

TEST_F(TrailHistoryTest, SlidesOnceItHasItsShareOfThePoints) {
  for (const auto& [objects, points] : {std::pair(1U, 513U), {9U, 103U}, {600U, 3U}}) {
    m_history.clear();
    // Steps of 10 pixels make each call count as a new point. With one object, times 0 to 532 go
    // in and 513 points stay, so the oldest one left has time 20.
    for (uint32_t i = 0; i < points + 20; ++i) place(static_cast<int32_t>(10 * i), 100, i, objects);
    EXPECT_EQ(trail().size(), points);
    EXPECT_EQ(trail().m_times.front(), 20U);
  }
}

TEST_F(TrailHistoryTest, LosesOneOldPointPerRebuild) {
  for (int32_t x = 0; x < 50; x += 10) place(x, 100, 0);
  place(50, 100, 60 * kSecond);
  EXPECT_EQ(trail().size(), 6U);
  // Five points are now older than 60 seconds but only one goes, which the new point makes up for.
  // At exactly 60 seconds none was lost.
  place(60, 100, 60 * kSecond + 1);
  EXPECT_EQ(trail().size(), 6U);
}

TEST_F(TrailHistoryTest, OutlivesItsObjectByTwoSecondsWhicheverWayTimeRuns) {
  // The object was last seen at 10 s. An empty rebuild at 12 s keeps its trail; one tick more
  // drops it, and so does a jump back to 1 s.
  for (const uint64_t later : {12 * kSecond + 1, kSecond}) {
    m_forgotten.clear();
    place(10, 10, 10 * kSecond);
    place(0, 0, 12 * kSecond, 0);
    EXPECT_NE(m_history.find(1), nullptr);
    place(0, 0, later, 0);
    EXPECT_EQ(m_history.find(1), nullptr);
    EXPECT_EQ(m_forgotten, std::vector<uint32_t>{1});
  }
}

TEST_F(TrailHistoryTest, FollowsTheCameraUntilItLooksAway) {
  place(330, 180, 0);
  place(360, 180, 0);
  HomoTransform homography;
  homography.compute(640, 360, {.zoom = 100}, {.zoom = 200});
  m_history.transform(homography, 640);
  // Doubling the zoom doubles the distance from the centre at x 320, so 330 becomes 340 and 360
  // becomes 400.
  EXPECT_NEAR(trail().m_centroids.at(0).x, 340, 0.6);
  EXPECT_NEAR(trail().m_centroids.at(1).x, 400, 0.6);

  homography.compute(640, 360, {.tilt = 9000, .zoom = 100}, {.tilt = 27000, .zoom = 100});
  m_history.transform(homography, 640);
  // The trail loses its points but keeps its entry, or at(1) could not find it.
  EXPECT_EQ(trail().size(), 0U);
  place(10, 10, 0);
  EXPECT_EQ(trail().size(), 1U);
}

}  // namespace
