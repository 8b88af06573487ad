#include "ruleengine/vcd/ptz/homo_transform.h"
#include "tests/ruleengine/rule_engine/world/world_fixture.h"

namespace {

// At zoom factor 1 the focal length is the picture's width, so ten degrees move its middle by 113 pixels.
constexpr PTZPosition kHome = {.pan = 2000, .zoom = 100};
constexpr PTZPosition kPanned = {.pan = 3000, .zoom = 100};
constexpr PTZPosition kTurnedAway = {.pan = 20000, .zoom = 100};

class MovingCamera : public WorldTest {
 protected:
  MovingCamera() { world.setDetectorParameter(&m_transform); }

  // With id 1, from points in pixels.
  template <class Shape>
  static Shape drawnAtHome(const std::vector<VCDPoint>& points) {
    Shape shape;
    shape.id = 1;
    shape.position = kHome;
    for (const VCDPoint& point : points) {
      shape.x[shape.pointCount] = point.x * geometry::kNormalizedSize / 640;
      shape.y[shape.pointCount++] = point.y * geometry::kNormalizedSize / 360;
    }
    return shape;
  }
  static test::Bytes middleField() {
    return section(VCAConfig_ImageAreaTag, writeVCAConfigImageArea,
                   drawnAtHome<VCAConfigImageArea>({{300, 160}, {340, 160}, {340, 200}, {300, 200}}));
  }

  test::StreamBuilder& nextFrame() { return stream.beginFrame(m_time += 3600); }

  // The position follows the frame information, so the geometry moves with the frame after it.
  void turnTo(const PTZPosition& to) {
    nextFrame().encoder().putDomeInfo({to.pan, to.tilt, to.zoom, VCDDomeInfo::kHasPosition});
    endFrame();
    nextFrame();
    endFrame();
  }

  // Where the ends of a figure of two points drawn at home lie in a frame of 640 x 360 seen from kPanned.
  template <class Shape>
  static std::pair<VCDPoint, VCDPoint> pannedEnds(const Shape& shape) {
    HomoTransform transform;
    std::array<int32_t, 4> xs{};
    std::array<int32_t, 4> ys{};
    uint8_t count = 0;
    EXPECT_TRUE(transform.compute(640, 360, kHome, kPanned) &&
                transform.mapPolygon({shape.x.data(), 2}, {shape.y.data(), 2}, xs, ys, count, false) && count == 2);
    return {{xs[0], ys[0]}, {xs[1], ys[1]}};
  }

  // How many events of detector 1, newly configured from the section, a new object causes that the camera sees twice
  // in a box of a frame of 640 x 360 from kPanned and then in a box of a frame of half the size.
  ptrdiff_t eventsAfterHalving(const test::Bytes& detector, Type type, const VCDRectangle& kept,
                               const VCDRectangle& next) {
    world.clearConfiguration();
    EXPECT_TRUE(configure(detector));
    stream.setFrameSize(640, 360);
    turnTo(kPanned);
    ++m_objectId;
    for (int repeat = 0; repeat < 2; ++repeat) {
      nextFrame().object(Object(m_objectId).box(kept.x1, kept.y1, kept.x2, kept.y2));
      endFrame();
    }
    stream.setFrameSize(320, 180);
    nextFrame().object(Object(m_objectId).box(next.x1, next.y1, next.x2, next.y2));
    endFrame();
    const ptrdiff_t events = std::ranges::count(takeEventIds(), id(type, 1));
    nextFrame().deletedObjects({m_objectId});
    endFrame();
    stream.setFrameSize(640, 360);
    return events;
  }

  // How many events of detector 1 a new object causes on its way along the middle row.
  ptrdiff_t eventsOnWalk(Type type, int32_t fromX, int32_t toX) {
    ++m_objectId;
    for (int32_t x = fromX; x <= toX; x += 10) {
      nextFrame().object(Object(m_objectId).box(x - 10, 170, x + 10, 190));
      endFrame();
    }
    return std::ranges::count(takeEventIds(), id(type, 1));
  }

 private:
  HomoTransform m_transform;
  uint32_t m_time = 0;
  uint32_t m_objectId = 0;
};

TEST_F(MovingCamera, AFieldStaysOnItsPartOfTheScene) {
  ASSERT_TRUE(configure(middleField()));
  const struct {
    PTZPosition camera;
    VCDPoint inside;
    VCDPoint outside;
  } cases[] = {
      {kPanned, {433, 180}, {320, 180}},
      {{.pan = 2000, .tilt = 1000, .zoom = 100}, {320, 67}, {320, 180}},
      {{.pan = 2000, .zoom = 300}, {375, 235}, {385, 180}},
      {kHome, {335, 195}, {345, 180}},
      {{.pan = 3000, .zoom = 0}, {320, 180}, {433, 180}},
  };
  for (const auto& [camera, inside, outside] : cases) {
    SCOPED_TRACE(testing::Message() << camera.pan << ' ' << camera.tilt << ' ' << camera.zoom);
    turnTo(camera);
    EXPECT_TRUE(world.isPointInArea(1, inside.x, inside.y));
    EXPECT_FALSE(world.isPointInArea(1, outside.x, outside.y));
  }
}

TEST_F(MovingCamera, ThePositionOutlastsADamagedTagAndANewConfiguration) {
  turnTo(kPanned);
  nextFrame().tag(VCD_DomeInfoTag, test::hex("80 0000 0000"));
  endFrame();
  world.clearConfiguration();
  ASSERT_TRUE(configure(middleField()));
  EXPECT_EQ(eventsOnWalk(Type::EnteredField, 400, 440), 1);

  world.setDetectorParameter(nullptr);
  EXPECT_EQ(eventsOnWalk(Type::EnteredField, 400, 440), 0);
  EXPECT_EQ(eventsOnWalk(Type::EnteredField, 280, 320), 1);
}

TEST_F(MovingCamera, ALineIsCrossedWhereItIsSeenNow) {
  ASSERT_TRUE(configure(section(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings,
                                drawnAtHome<VCAConfigLineSettings>({{320, 100}, {320, 260}}))));
  turnTo(kPanned);
  EXPECT_EQ(eventsOnWalk(Type::CrossedLine, 5, 425), 0);
  EXPECT_EQ(eventsOnWalk(Type::CrossedLine, 425, 445), 1);
  turnTo(kTurnedAway);
  EXPECT_EQ(eventsOnWalk(Type::CrossedLine, 5, 625), 0);
}

// A point that the camera saw from its panned position keeps its side of the line, as the line was mapped into that
// frame, when the next frame has half the size: rounded into its pixels, the point may land on the line or beyond.
TEST_F(MovingCamera, AKeptPointStaysOnItsSideOfAMappedLineWhenTheFrameChangesSize) {
  const auto line = drawnAtHome<VCAConfigLineSettings>({{320, 0}, {320, 360}});
  const auto [top, bottom] = pannedEnds(line);
  ASSERT_EQ(top.x, bottom.x);
  const int32_t onLine = top.x;
  for (int32_t kept = onLine - 3; kept <= onLine + 3; ++kept) {
    for (const int32_t step : {-20, 20}) {
      SCOPED_TRACE(testing::Message() << kept << " to " << onLine + step);
      const int32_t next = (onLine + step + 1) / 2;
      const bool crosses = (kept <= onLine) == (step > 0);
      EXPECT_EQ(eventsAfterHalving(section(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, line),
                                   Type::CrossedLine, {kept - 10, 170, kept + 10, 190}, {next - 5, 85, next + 5, 95}),
                crosses ? 1 : 0);
    }
  }
}

// The same for a route: a point that the camera saw from its panned position near an edge of the mapped corridor, on
// the middle row where panning moves nothing up or down, is judged against the corridor as it was in that frame. The
// next point lies just inside the corridor near its end, a step so shallow that from outside the corridor it covers
// too little of the route and from inside enough.
TEST_F(MovingCamera, AKeptPointStaysOnItsSideOfAMappedCorridorWhenTheFrameChangesSize) {
  auto route = drawnAtHome<VCAConfigTrackSettings>({{100, 180}, {300, 180}});
  route.distance.fill(1024);  // 20 pixels
  route.minPercentage = 92;
  route.maxGap = 10;
  const auto [start, end] = pannedEnds(route);
  ASSERT_EQ(start.y, 180);
  ASSERT_EQ(end.y, 180);
  for (const int32_t edge : {160, 200}) {
    for (int32_t kept = edge - 3; kept <= edge + 3; ++kept) {
      SCOPED_TRACE(testing::Message() << "kept at " << kept);
      const int32_t next = (edge == 160 ? 168 : 192) / 2;
      const bool follows = kept >= 160 && kept <= 200;
      EXPECT_EQ(eventsAfterHalving(section(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, route),
                                   Type::FollowedRoute, {start.x - 6, kept - 10, start.x + 14, kept + 10},
                                   {end.x / 2 - 5, next - 5, end.x / 2 + 5, next + 5}),
                follows ? 1 : 0);
    }
  }
}

TEST_F(MovingCamera, ARouteShrinksToWhatIsInSight) {
  auto route = drawnAtHome<VCAConfigTrackSettings>({{100, 180}, {300, 180}, {500, 180}, {630, 180}});
  route.distance.fill(1024);
  route.direction = 1;
  route.minPercentage = 70;
  route.maxGap = 20;
  ASSERT_TRUE(configure(section(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, route)));
  turnTo(kTurnedAway);
  EXPECT_EQ(eventsOnWalk(Type::FollowedRoute, 15, 625), 0);

  // Twenty degrees away it starts at 332, and is cut at 740 before its third point.
  turnTo({.pan = 4000, .zoom = 100});
  EXPECT_EQ(eventsOnWalk(Type::FollowedRoute, 15, 565), 0);
  EXPECT_EQ(eventsOnWalk(Type::FollowedRoute, 325, 685), 1);

  turnTo(kHome);
  EXPECT_EQ(eventsOnWalk(Type::FollowedRoute, 95, 565), 1);
}

TEST_F(MovingCamera, AMotionDetectorWatchesTheCellsUnderItsField) {
  const VCAConfigMotionDetectorSettings settings = {.id = 1, .areaId = 1, .maxCluster = 25600};
  ASSERT_TRUE(configure(test::join(
      middleField(), section(VCAConfig_MotionDetectorSettingsTag, writeVCAConfigMotionDetectorSettings, settings))));
  const auto seesMotionAt = [&](uint32_t x) {
    VCDMotionMap map;
    map.grid = {.columns = 80, .rows = 45, .cellWidth = 8, .cellHeight = 8};
    map.cell(x / 8, 22) = 1;
    nextFrame().encoder().putMotionMap(map);
    endFrame();
    return world.getMotionDetectorState(1) != 0;
  };
  EXPECT_TRUE(seesMotionAt(320));
  turnTo(kPanned);
  EXPECT_FALSE(seesMotionAt(320));
  EXPECT_TRUE(seesMotionAt(433));
}

}  // namespace
