/*
 * Tests line crossings and fields, at first through scenes in which objects move and then on a
 * region detector alone. The scene tests check when an event is due and that it carries the time
 * and box of the moment it reports. The detector tests compare its point and box answers with an
 * independent geometric reference on random convex outlines. The last test changes the picture
 * size and the camera position, which the field has to follow.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"
#include "ruleengine/vcd/ptz/homo_transform.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"
#include "tests/ruleengine/rule_engine/detectors/scene.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Type = VCAEventType;
using Points = std::vector<VCDPoint>;

void addLine(Scene& scene, uint8_t direction, uint8_t options = 0, uint32_t debounceTicks = 0) {
  // The line is an L: down from (100, 100) to (100, 200), then right to (300, 200). Paths near y =
  // 150 meet the first segment, those near x = 200 the second.
  auto line = shapeOf<VCAConfigLineSettings>({{100, 100}, {100, 200}, {300, 200}}, options, debounceTicks);
  line.direction = direction;
  scene.add(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, line);
}

TEST(LineCrossing, CountsTheCrossingsThatItsSettingsAdmit) {
  const struct {
    const char* name;
    uint8_t direction;
    uint8_t options;
    Points path;
    size_t events;
  } cases[] = {
      {"there and back", 0, 0, {{90, 150}, {110, 150}, {120, 150}, {90, 150}}, 2},
      {"second segment", 0, 0, {{200, 190}, {200, 210}}, 1},
      {"past the end", 0, 0, {{90, 90}, {110, 90}}, 0},
      {"resting on the line", 0, 0, {{90, 150}, {100, 150}, {100, 150}, {110, 150}}, 1},
      {"first seen across the line from the origin", 0, 0, {{150, 190}, {151, 190}}, 0},
      {"rightwards, direction 1", 1, 0, {{90, 150}, {110, 150}}, 0},
      {"leftwards, direction 1", 1, 0, {{110, 150}, {90, 150}}, 1},
      {"rightwards, direction 2", 2, 0, {{90, 150}, {110, 150}}, 1},
      {"leftwards, direction 2", 2, 0, {{110, 150}, {90, 150}}, 0},
      {"only the foot crosses", 0, 0, {{200, 170}, {200, 190}}, 0},
      {"the foot counts", 0, GeometryOption::FootPoint, {{200, 170}, {200, 190}}, 1},
  };
  // Boxes reach 20 below their centre, so in the foot cases the foot moves from 190 to 210 across
  // the line at 200 while the centre stays above it.
  for (const auto& c : cases) {
    Scene scene;
    addLine(scene, c.direction, c.options);
    scene.walk(c.path);
    EXPECT_EQ(scene.takeEvents().size(), c.events) << c.name;
  }
}

TEST(LineCrossing, ReportsTheLastCrossingOnceItsDebounceTimeHasPassed) {
  Scene scene;
  addLine(scene, 0, 0, kSecond);
  scene.step(0, {90, 150});
  scene.step(100, {110, 150});
  scene.step(200, {95, 150});
  // The return at 200 restarted the wait, so nothing is due one tick before 200 + kSecond. The
  // report then carries the time and box of the crossing, not of the present frame.
  scene.step(199 + kSecond, {80, 150});
  EXPECT_THAT(scene.takeEvents(), IsEmpty());
  scene.step(200 + kSecond, {70, 150});
  EXPECT_THAT(scene.takeEvents(), ElementsAre(isEvent(Type::CrossedLine, 1, 200, Scene::boxAt({95, 150}))));
}

TEST(Field, DebouncesEnteringAndLeaving) {
  Scene scene;
  scene.add(squareField(100, 200, 0, kSecond));
  scene.step(0, {50, 150});
  scene.step(100, {150, 150});
  scene.step(200, {50, 150});
  scene.step(300, {110, 150});
  const C_VCDObjectState& object = scene.step(299 + kSecond, {120, 150});
  EXPECT_THAT(scene.takeEvents(), IsEmpty());
  EXPECT_FALSE(scene.world.isObjectInArea(1, object));
  // The count follows the position at once and is already 1 while the debounced answer is still
  // no.
  EXPECT_EQ(scene.world.getAreaObjectCount(1), 1U);

  scene.step(300 + kSecond, {130, 150});
  EXPECT_THAT(scene.takeEvents(), ElementsAre(isEvent(Type::EnteredField, 1, 300, Scene::boxAt({110, 150}))));
  EXPECT_TRUE(scene.world.isObjectInArea(1, object));
  EXPECT_EQ(scene.world.getAreaObjectCount(1), 1U);

  scene.step(2 * kSecond, {250, 150});
  scene.step(3 * kSecond, {260, 150});
  EXPECT_THAT(scene.takeEvents(), ElementsAre(isEvent(Type::LeftField, 1, 2 * kSecond, Scene::boxAt({250, 150}))));
  EXPECT_EQ(scene.world.getAreaObjectCount(1), 0U);
}

TEST(Field, IsSilentAboutTheFirstSideAndAboutFaces) {
  Scene scene;
  scene.add(squareField(100, 200, 0, kSecond));
  for (uint32_t second = 0; second < 3; ++second) {
    scene.beginFrame(second * kSecond);
    const C_VCDObjectState& fresh = scene.place(1, {150, 150});
    C_VCDObjectState& splitOff = scene.place(2, {150, 150});
    splitOff.m_flags = VCDObjectFlag::SplitOff;
    const C_VCDObjectState& face = scene.placeFace(3, {second == 0 ? 50 : 150, 150}, 0, 0);
    scene.endFrame();
    // The new object counts as inside only after the debounce time, the split-off one at once, and
    // the face one second after it enters at second 1.
    EXPECT_EQ(scene.world.isObjectInArea(1, fresh), second >= 1);
    EXPECT_TRUE(scene.world.isObjectInArea(1, splitOff));
    EXPECT_EQ(scene.world.isFaceInArea(1, face), second >= 2);
  }
  EXPECT_THAT(scene.takeEvents(), IsEmpty());
}

TEST(Field, TestsThePartOfAnObjectThatItsOptionsName) {
  // The object sinks through the field, so it is inside for a stretch of rows that tells the test.
  const std::tuple<uint8_t, int32_t, int32_t> cases[] = {{0, 105, 195}, {1, 105, 195}, {2, 85, 215},
                                                         {3, 125, 175}, {4, 85, 175},  {7, 85, 175}};
  // Boxes reach 20 above and below their centre. Against the field from 100 to 200, the centre
  // gives 105 to 195, contact 85 to 215, containment 125 to 175 and the foot 85 to 175. Centres
  // that end in 5 avoid exact contact with an edge.
  for (const auto& [options, first, last] : cases) {
    Scene scene;
    scene.add(squareField(100, 200, options));
    for (int32_t y = 65; y < 240; y += 10) {
      EXPECT_EQ(scene.world.isObjectInArea(1, scene.step(y * 1000, {150, y})), y >= first && y <= last)
          << int{options} << " " << y;
    }
  }
}

C_VCDRegionDetector detectorOf(const VCAConfigImageArea& area) {
  C_VCDRegionDetector field;
  EXPECT_TRUE(field.configure(payloadOf(writeVCAConfigImageArea, area)));
  field.setResolution(kFrameSize, kFrameSize, {}, nullptr, false);
  return field;
}

TEST(Field, TellsTheNotchOfAConcaveOutlineFromItsArms) {
  // At y = 30 the notch spans x = 25 to 75, so 50 is outside between two arms that are inside. At
  // y = 60 the row runs through the tip of the notch.
  const auto field = detectorOf(shapeOf<VCAConfigImageArea>({{0, 0}, {50, 60}, {100, 0}, {100, 100}, {0, 100}}));
  EXPECT_TRUE(field.isPointInArea(10, 30));
  EXPECT_FALSE(field.isPointInArea(50, 30));
  EXPECT_TRUE(field.isPointInArea(90, 30));
  EXPECT_TRUE(field.isPointInArea(70, 60));  // level with a vertex
  EXPECT_FALSE(field.isPointInArea(110, 60));
}

// Twice the signed area of the triangle: positive if p lies to the right when going from a to b,
// as y grows downwards.
int32_t turn(VCDPoint a, VCDPoint b, VCDPoint p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Clockwise on the screen.
Points randomConvexPolygon(std::mt19937& random) {
  const auto pick = [&random](int32_t n) { return static_cast<int32_t>(random() % n); };
  if (pick(5) == 0) return {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
  for (;;) {
    const int32_t rx = 30 + pick(200);
    const int32_t ry = 30 + pick(200);
    Points polygon;
    for (int32_t degrees = pick(90); degrees < 360; degrees += 25 + pick(120)) {
      const double angle = degrees * std::numbers::pi / 180;
      polygon.push_back(
          {256 + static_cast<int32_t>(rx * std::cos(angle)), 256 + static_cast<int32_t>(ry * std::sin(angle))});
    }
    const size_t n = polygon.size();
    bool isConvex = n >= 3;
    // Points taken from an ellipse by rising angle are convex, but cutting them to whole pixels
    // can flatten a corner, and wide steps can leave fewer than 3 points. Such outlines are drawn
    // again.
    for (size_t i = 0; i < n; ++i) isConvex &= turn(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) > 0;
    if (isConvex) return polygon;
  }
}

// Each is positive for yes and negative for no; 0 is a mere contact, which may count either way.
struct Relation {
  int32_t overlaps;
  int32_t inside;
};

// By separating axes.
Relation relationOf(const VCDRectangle& box, const Points& polygon) {
  const auto [left, right] = std::ranges::minmax(polygon, {}, &VCDPoint::x);
  const auto [top, bottom] = std::ranges::minmax(polygon, {}, &VCDPoint::y);
  // Lengths and doubled areas mix in these minima, which works because only the sign is used. The
  // polygon has to be convex and clockwise, or the signs mean nothing.
  Relation relation{std::min({box.x2 - left.x, right.x - box.x1, box.y2 - top.y, bottom.y - box.y1}), INT32_MAX};
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto depth = [&](int32_t x, int32_t y) {
      return turn(polygon[i], polygon[(i + 1) % polygon.size()], {x, y});
    };
    const auto [least, most] =
        std::minmax({depth(box.x1, box.y1), depth(box.x2, box.y1), depth(box.x1, box.y2), depth(box.x2, box.y2)});
    // An edge with all four corners beyond it separates the box from the polygon, so the largest
    // depth decides on overlap. A single corner beyond an edge spoils containment, so there the
    // smallest decides.
    relation = {std::min(relation.overlaps, most), std::min(relation.inside, least)};
  }
  return relation;
}

TEST(Field, BoxTestsAgreeWithSeparatingAxesOnConvexFields) {
  std::mt19937 random(1);
  const auto pick = [&random](size_t n) { return static_cast<int32_t>(random() % n); };
  int boxesInside = 0;
  for (int round = 0; round < 300; ++round) {
    const Points polygon = randomConvexPolygon(random);
    Points drawn = polygon;
    // The detector gets the same outline from another starting corner, in either direction, and at
    // times with its first or last point repeated. The reference keeps the clockwise order that it
    // needs.
    std::rotate(drawn.begin(), drawn.begin() + pick(drawn.size()), drawn.end());
    if (round % 2 == 0) std::reverse(drawn.begin(), drawn.end());
    if (round % 3 == 0) drawn.push_back(round % 4 < 2 ? drawn.front() : drawn.back());
    const auto field = detectorOf(shapeOf<VCAConfigImageArea>(drawn));

    for (int i = 0; i < 300; ++i) {
      const VCDPoint at{pick(450), pick(450)};
      const size_t maxSize = i % 2 == 0 ? 60 : 400;
      const VCDRectangle box{at.x, at.y, at.x + pick(maxSize), at.y + pick(maxSize)};
      const Relation expected = relationOf(box, polygon);
      const int32_t pointInside = relationOf({at.x, at.y, at.x, at.y}, polygon).inside;
      const auto agrees = [](bool answer, int32_t sign) { return sign == 0 || answer == (sign > 0); };
      ASSERT_TRUE(agrees(field.isBoxTouchingArea(box), expected.overlaps)) << round << " " << i;
      ASSERT_TRUE(agrees(field.isBoxInArea(box), expected.inside)) << round << " " << i;
      ASSERT_TRUE(agrees(field.isPointInArea(at.x, at.y), pointInside)) << round << " " << i;
      boxesInside += expected.inside > 0 ? 1 : 0;
    }
  }
  // Without enough boxes inside, the containment test could pass by answering no throughout.
  EXPECT_GT(boxesInside, 1000);
}

TEST(Field, FollowsTheFrameSizeAndTheCamera) {
  VCAConfigImageArea area = squareField(236, 276);
  area.position = {.zoom = 100};
  auto field = detectorOf(area);
  HomoTransform transform;
  EXPECT_FALSE(field.isPointInArea(290, 256));

  // Twice the zoom doubles the field about the centre at 256: 236 to 276 becomes 216 to 296.
  field.setResolution(kFrameSize, kFrameSize, {.zoom = 200}, &transform, false);
  EXPECT_TRUE(field.isPointInArea(290, 256));
  EXPECT_FALSE(field.isPointInArea(300, 256));

  // With the camera turned away, even a box over the whole picture meets nothing.
  field.setResolution(kFrameSize, kFrameSize, {.pan = 18000, .zoom = 100}, &transform, false);
  EXPECT_FALSE(field.isPointInArea(256, 256));
  EXPECT_FALSE(field.isBoxTouchingArea({0, 0, kFrameSize, kFrameSize}));

  // Back at the position where it was drawn, the field only stretches with the width: x runs from
  // 472 to 552, so the box fits with one pixel to spare.
  field.setResolution(2 * kFrameSize, kFrameSize, area.position, &transform, false);
  EXPECT_TRUE(field.isBoxInArea({473, 237, 551, 275}));
  EXPECT_FALSE(field.isPointInArea(553, 256));
}

}  // namespace
}  // namespace test
