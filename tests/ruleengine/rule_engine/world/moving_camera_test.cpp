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
  HomoTransform transform;
  ASSERT_TRUE(transform.compute(640, 360, kHome, kPanned));
  std::array<int32_t, 4> xs{};
  std::array<int32_t, 4> ys{};
  uint8_t count = 0;
  ASSERT_TRUE(transform.mapPolygon({line.x.data(), 2}, {line.y.data(), 2}, xs, ys, count, false));
  ASSERT_EQ(count, 2);
  ASSERT_EQ(xs[0], xs[1]);
  const int32_t onLine = xs[0];

  for (int32_t kept = onLine - 3; kept <= onLine + 3; ++kept) {
    for (const int32_t step : {-20, 20}) {
      SCOPED_TRACE(testing::Message() << kept << " to " << onLine + step);
      world.clearConfiguration();
      ASSERT_TRUE(configure(section(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, line)));
      stream.setFrameSize(640, 360);
      turnTo(kPanned);
      const uint32_t objectId = 100 + static_cast<uint32_t>(kept - onLine + 3) * 2 + (step > 0 ? 1 : 0);
      for (int repeat = 0; repeat < 2; ++repeat) {
        nextFrame().object(Object(objectId).box(kept - 10, 170, kept + 10, 190));
        endFrame();
      }
      stream.setFrameSize(320, 180);
      const int32_t next = (onLine + step + 1) / 2;
      nextFrame().object(Object(objectId).box(next - 5, 85, next + 5, 95));
      endFrame();
      const bool crosses = (kept <= onLine) == (step > 0);
      EXPECT_EQ(std::ranges::count(takeEventIds(), id(Type::CrossedLine, 1)), crosses ? 1 : 0);
      nextFrame().deletedObjects({objectId});
      endFrame();
      stream.setFrameSize(640, 360);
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
