/*
 * Checks route following at three depths: the corridor geometry alone, the detector's acceptance
 * of a configuration, and a whole Scene whose object walks a path while events are collected. The
 * corridor test fills the work fields with pixels directly; elsewhere routeOf scales pixels to
 * configuration units and the route travels through its serialised payload, so the writer takes
 * part too.
 */
#include <algorithm>

#include "ruleengine/rule_engine/detectors/geometric/track_detector.h"
#include "tests/ruleengine/rule_engine/detectors/scene.h"

namespace test {
namespace {

using geometry::Point2d;
using Points = std::vector<VCDPoint>;

// The width counts from the centre line to one edge: 20 pixels become 20 * 64 = 1280 units at all
// points, for a corridor 40 pixels across.
VCAConfigTrackSettings routeOf(const Points& points, uint16_t width = 20) {
  auto route = shapeOf<VCAConfigTrackSettings>(points);
  route.distance.fill(width * kUnitsPerPixel);
  return route;
}

// Its corner is at 50 percent.
VCAConfigTrackSettings bentRoute() { return routeOf({{100, 100}, {300, 100}, {300, 300}}); }

TEST(RouteCorridor, GivesThePercentagesAtWhichAMovementEntersAndLeaves) {
  VCAConfigTrackSettings route;
  route.workPointCount = 3;
  route.workX = {100, 300, 300};
  route.workY = {100, 100, 300};
  route.workDistance.fill(20);
  RouteCorridor corridor;
  ASSERT_TRUE(corridor.build(route));
  // The corner's gate joins the crossings of the edges: y = 120 meets x = 280 on the inside of the
  // bend, y = 80 meets x = 320 on the outside.
  EXPECT_EQ(corridor.gates()[1].left, (Point2d{280, 120}));
  EXPECT_EQ(corridor.gates()[1].right, (Point2d{320, 80}));

  // The gates of the first segment meet in (100, 300), so a point is as far as the ray from there makes it on the left
  // edge, y = 120, which is 180 long: 50 (x - 100) / (300 - y).
  using Expected = std::optional<std::pair<int32_t, int32_t>>;
  // Percentages are rounded down. From (200, 150) to (200, 50) the movement is cut to the edges:
  // 50 * 100 / 180 gives 27 at y = 120, and 50 * 100 / 220 gives 22 at y = 80.
  const std::tuple<size_t, Point2d, Point2d, Expected> cases[] = {
      {0, {140, 100}, {240, 100}, {{10, 35}}},
      {0, {190, 120}, {190, 80}, {{25, 20}}},
      {0, {50, 100}, {400, 100}, {{0, 50}}},
      {0, {400, 100}, {50, 100}, {{50, 0}}},
      {0, {200, 150}, {200, 50}, {{27, 22}}},
      {0, {200, 50}, {200, 150}, {{22, 27}}},
      {0, {200, -2000}, {200, 2000}, {{22, 27}}},
      {0, {140, 130}, {240, 130}, {}},
      {0, {80, 90}, {110, 60}, {}},  // round a corner
      {1, {280, 210}, {300, 400}, {{75, 100}}},
  };
  for (const auto& [segment, from, to, expected] : cases) {
    const auto passage = corridor.passage(segment, from, to);
    EXPECT_EQ(passage ? Expected({passage->from, passage->to}) : std::nullopt, expected) << from.x << "," << from.y;
  }
}

TEST(Route, RefusesRoutesWithoutACorridor) {
  const auto accepts = [](const VCAConfigTrackSettings& route) {
    return C_VCDTrackDetector().configure(payloadOf(writeVCAConfigTrackSettings, route));
  };
  EXPECT_TRUE(accepts(bentRoute()));
  EXPECT_TRUE(accepts(routeOf({{100, 100}, {200, 100}, {300, 100}})));
  EXPECT_FALSE(accepts(routeOf({{100, 100}, {300, 100}}, 0)));
  EXPECT_FALSE(accepts(routeOf({{100, 100}, {300, 100}, {300, 100}})));
  EXPECT_FALSE(accepts(routeOf({{100, 100}, {300, 100}, {200, 100}})));
  // The last segment is 10 long, but the inner end of the corner's gate already lies 20 along it,
  // at y = 120, so the left edge would run backwards.
  EXPECT_FALSE(accepts(routeOf({{100, 100}, {300, 100}, {300, 110}})));
}

TEST(Route, IsFollowedByWhoeverMeetsItsDirectionCoverageAndGap) {
  const Points forward{{90, 100}, {200, 100}, {300, 100}, {300, 200}, {300, 310}};
  const Points backward(forward.rbegin(), forward.rend());
  const Points half{{90, 100}, {200, 100}, {300, 100}};
  // Leaves out 20 percent.
  const Points detour{{90, 100}, {140, 100}, {100, 300}, {220, 100}, {300, 100}, {300, 310}};
  // The detour leaves at 10 percent and returns at 30, so it covers 80 with a gap of 20. That
  // meets a minimum of 70 with a gap of 25, but neither a gap of 15 nor a minimum of 90. Direction
  // 1 accepts only forward, 2 only backward, 0 both.
  const struct {
    uint8_t direction;
    uint8_t minPercentage;
    uint8_t maxGap;
    const Points& path;
    size_t events;
  } cases[] = {
      {1, 100, 0, forward, 1}, {1, 50, 10, backward, 0}, {2, 100, 0, backward, 1}, {2, 50, 10, forward, 0},
      {0, 100, 0, forward, 1}, {0, 100, 0, backward, 1}, {1, 40, 10, half, 0},     {0, 40, 255, half, 1},
      {1, 70, 25, detour, 1},  {1, 70, 15, detour, 0},   {1, 90, 25, detour, 0},   {0, 70, 25, detour, 1},
      {0, 70, 15, detour, 0},
  };
  for (const auto& c : cases) {
    VCAConfigTrackSettings route = bentRoute();
    route.direction = c.direction;
    route.minPercentage = c.minPercentage;
    route.maxGap = c.maxGap;
    Scene scene;
    scene.add(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, route);
    scene.walk(c.path);
    EXPECT_EQ(scene.takeEvents().size(), c.events) << "case " << &c - cases;
  }
}

TEST(Route, ReportsBothEndsOfEveryLapAndRestsWhileTheFrameIsTooSmall) {
  Scene scene;
  scene.add(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, routeOf({{100, 100}, {300, 100}}));
  const auto lap = [&scene](uint32_t start) {
    // Between laps the object jumps along y = 200, clear of the corridor from 80 to 120, so one
    // lap cannot run into the next.
    for (const VCDPoint at : Points{{0, 200}, {0, 100}, {200, 100}, {310, 100}, {310, 200}})
      scene.step(start += 1000, at);
    return scene.takeEvents();
  };
  // The event comes with (310, 100), the first point past the end at x = 300. Its m_eventTime is
  // that of (200, 100), one step earlier, the first point inside.
  const auto followed = [](uint32_t start) {
    return testing::ElementsAre(
        testing::AllOf(isEvent(VCAEventType::FollowedRoute, 1, start + 4000, Scene::boxAt({310, 100})),
                       testing::Field(&C_EventVCA::m_eventTime, kEpoch + start + 3000)));
  };
  EXPECT_THAT(lap(0), followed(0));
  scene.world.setFrameSize(2, 2);
  EXPECT_THAT(lap(10000), testing::IsEmpty());
  scene.world.setFrameSize(kFrameSize, kFrameSize);
  EXPECT_THAT(lap(20000), followed(20000));
}

TEST(Route, KeepsANewWidthOnlyIfTheCorridorStaysSoundAndInBounds) {
  C_VCDTrackDetector route;
  ASSERT_TRUE(route.configure(payloadOf(writeVCAConfigTrackSettings, bentRoute())));
  route.setResolution(kFrameSize, kFrameSize, {}, nullptr, false);
  // A gate across a corner is longer than one across a segment: 20 * sqrt(2) is 28.28, given as
  // 28.
  EXPECT_EQ(route.corridorWidthAt(1, 300, 100), 28);

  EXPECT_TRUE(route.setCorridorWidth(0, 100, 135, {}));
  // A width of 60 would put the opposite edge at y = 40, short of the 50 passed here.
  EXPECT_FALSE(route.setCorridorWidth(0, 100, 160, {0, 50, 0, 0}));
  EXPECT_FALSE(route.setCorridorWidth(1, 300, 400, {}));
  EXPECT_FALSE(route.setCorridorWidth(3, 0, 0, {}));
  route.setResolution(kFrameSize, kFrameSize, {}, nullptr, true);
  // The accepted 35 outlives another setResolution, and the refused widths have left the corner at
  // 28.
  EXPECT_EQ(route.corridorWidthAt(0, 100, 100), 35);
  EXPECT_EQ(route.corridorWidthAt(1, 300, 100), 28);
}

}  // namespace
}  // namespace test
