/*
 * Tests what is judged object by object: distances on the ground, loitering, groups and the best
 * view of a face. Helpers add one detector with fixed limits, and the tests then place objects
 * frame by frame and ask for the answer after each frame ends. Distances come from the picture or,
 * where objects have them, from global positions, and the tests set the two against each other.
 * Two further tests cover objects that a detector has not seen and the absence of allocations
 * while frames run.
 */
#include "ruleengine/rule_engine/detectors/objects/ground_position.h"
#include "tests/ruleengine/rule_engine/detectors/scene.h"
#include "tests/support/allocation_counter.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kMetre = 65536;

VCDCurrentGlobalPosition planar(int32_t x, int32_t y) {
  return {.flags = VCDCurrentGlobalPosition::kHasCartesian, .x = x, .y = y};
}

TEST(GroundDistance, GoesByTheCoordinatesThatBothPositionsHave) {
  const auto geographic = [](double latitude, double longitude) {
    // Angles are stored as fractions of half a turn scaled by 2^63, so 180 degrees itself would
    // not fit.
    return GroundPosition({.flags = VCDCurrentGlobalPosition::kHasGeographic,
                           .latitude = static_cast<int64_t>(latitude / 180 * 0x1p63),
                           .longitude = static_cast<int64_t>(longitude / 180 * 0x1p63)});
  };
  const auto metres = [](const GroundPosition& a, const GroundPosition& b) {
    return groundDistance(a, b).value_or(0) / double{kMetre};
  };
  EXPECT_EQ(metres(GroundPosition(planar(-kMetre, 0)), GroundPosition(planar(2 * kMetre, 4 * kMetre))), 5);
  // A thousandth of a degree is 111.19 m along a meridian. Across longitude 180 at latitude 60 it
  // is half of that, as the cosine is 0.5; the change of sign must not turn it into nearly a full
  // circle.
  EXPECT_NEAR(metres(geographic(60, 10), geographic(60.001, 10)), 111.19, 0.02);
  EXPECT_NEAR(metres(geographic(60, 179.9995), geographic(60, -179.9995)), 55.60, 0.02);
  // A whole degree, about 111 km, yields no distance, and neither do two positions of different
  // kinds.
  EXPECT_FALSE(groundDistance(geographic(60, 10), geographic(61, 10)));
  EXPECT_FALSE(groundDistance(geographic(0, 0), GroundPosition(planar(0, 0))));
}

void addLoitering(Scene& scene) {
  scene.add(VCAConfig_LoiteringSettingsTag, writeVCAConfigLoiteringSettings,
            {.id = 1, .timeTicks = 2 * kSecond, .radius = 200});
}

TEST(Loitering, StartsAnewWhereverTheObjectLeavesItsRadius) {
  for (const bool isGlobal : {false, true}) {
    Scene scene;
    addLoitering(scene);
    const auto loitersAt = [&](uint32_t time, int32_t decimetres) {
      scene.beginFrame(time);
      // In the global round the place in the picture stays put, so only the global position can
      // move the object.
      C_VCDObjectState& object = scene.place(1, {isGlobal ? 0 : decimetres, -20});
      if (isGlobal) object.m_globalPosition = planar(decimetres * kMetre / 10, 0);
      scene.endFrame();
      return scene.world.isLoitering(1, object);
    };
    EXPECT_FALSE(loitersAt(0, 0));
    EXPECT_FALSE(loitersAt(2 * kSecond - 1, 20));
    EXPECT_TRUE(loitersAt(2 * kSecond, -20));
    // The radius is 2 m or 20 pixels, edge included, and is measured from where the stay began,
    // not from the previous position. At 21 the object leaves it and a new stay begins there: 41
    // is just 20 away, and at second 5 the 2 seconds are over.
    EXPECT_FALSE(loitersAt(3 * kSecond, 21));
    EXPECT_FALSE(loitersAt(4 * kSecond, 41));
    EXPECT_TRUE(loitersAt(5 * kSecond, 30));
  }
}

void addGroup(Scene& scene, uint16_t minCount, uint32_t debounceTicks, bool countAll = false) {
  scene.add(VCAConfig_GroupSettingsTag, writeVCAConfigGroupSettings,
            {.id = 1, .debounceTicks = debounceTicks, .distance = 300, .minCount = minCount, .countAll = countAll});
}

// Shows objects 1, 2 and so on in a row, and tells whether the first is in a group.
bool showRow(Scene& scene, uint32_t second, const std::vector<int32_t>& xs) {
  scene.beginFrame(second * kSecond);
  for (uint32_t i = 0; i < xs.size(); ++i) scene.place(i + 1, {xs[i], 100});
  scene.endFrame();
  return scene.world.isInGroup(1, *scene.world.getObject(1));
}

TEST(Group, NeedsEnoughNeighboursThatStayForTheDebounceTime) {
  for (const bool countAll : {false, true}) {
    Scene scene;
    addGroup(scene, 3, 2 * kSecond, countAll);
    EXPECT_FALSE(showRow(scene, 0, {100, 71, 129}));
    // Neighbours 29 pixels away count and 31 do not, and the object itself is one of the three.
    // This gap restarts the wait, which then runs from second 2 to 4.
    EXPECT_FALSE(showRow(scene, 1, {100, 71, 131}));
    EXPECT_FALSE(showRow(scene, 2, {100, 71, 129}));
    EXPECT_FALSE(showRow(scene, 3, {100, 71, 129}));
    EXPECT_THAT(scene.takeEvents(), IsEmpty());
    EXPECT_TRUE(showRow(scene, 4, {100, 71, 129}));
    EXPECT_TRUE(showRow(scene, 5, {100, 71, 129}));
    EXPECT_THAT(scene.takeEvents(),
                ElementsAre(isEvent(VCAEventType::GroupIncreased, 1, 4 * kSecond, {61, 80, 139, 120})));
    // With the third object gone, only countAll keeps the first in the group.
    EXPECT_EQ(showRow(scene, 6, {100, 71, 200}), countAll);
  }
}

TEST(Group, GoesByGlobalPositionsWhereThereAreAny) {
  Scene scene;
  addGroup(scene, 2, 0);
  for (uint32_t second = 0; second < 2; ++second) {
    scene.beginFrame(second * kSecond);
    // The limit is 3 m. Object 2 is 300 pixels away but 2 m on the ground, and object 3 shares the
    // pixels of object 1 but is 4 m off, so the picture alone would give the opposite answers.
    scene.place(1, {100, 100}).m_globalPosition = planar(0, 0);
    scene.place(2, {400, 100}).m_globalPosition = planar(0, 2 * kMetre);
    scene.place(3, {100, 100}).m_globalPosition = planar(0, -4 * kMetre);
    scene.endFrame();
  }
  for (const uint32_t id : {1, 2, 3}) EXPECT_EQ(scene.world.isInGroup(1, *scene.world.getObject(id)), id != 3);
}

TEST(Group, TakesInAnObjectThatHasMoreNeighboursThanItsListHolds) {
  Scene scene;
  addGroup(scene, 2, 0);
  const std::vector<int32_t> crowd(34, 100);
  // Even a debounce time of 0 takes a second frame.
  EXPECT_FALSE(showRow(scene, 0, crowd));
  EXPECT_TRUE(showRow(scene, 1, crowd));
}

TEST(Group, RecoversFromAFullListOnceItsMembersHaveGone) {
  Scene scene;
  addGroup(scene, 2, 0);
  for (uint32_t second = 0; second < 2; ++second) showRow(scene, second, std::vector<int32_t>(34, 100));
  EXPECT_THAT(scene.takeEvents(), IsEmpty());

  // Objects 2 to 34 are gone and 99 is new, so object 1 can get its neighbour only if the full
  // list gives up old entries.
  for (uint32_t second = 2; second < 15; ++second) {
    scene.beginFrame(second * kSecond);
    scene.place(1, {100, 100});
    scene.place(99, {100, 100});
    scene.endFrame();
  }
  EXPECT_TRUE(scene.world.isInGroup(1, *scene.world.getObject(1)));
}

TEST(PerObjectDetectors, SayNothingOfAnObjectThatTheyHaveNotSeen) {
  Scene scene;
  const C_VCDObjectState& object = scene.step(kSecond, {100, 100});
  // The detectors arrive after the only frame. One member and no wait would otherwise be easy to
  // satisfy.
  addLoitering(scene);
  addGroup(scene, 1, 0);
  EXPECT_FALSE(scene.world.isLoitering(1, object));
  EXPECT_FALSE(scene.world.isInGroup(1, object));
}

TEST(PerObjectDetectors, DoNotAllocate) {
  Scene scene;
  addLoitering(scene);
  addGroup(scene, 9, 0);
  scene.add(squareField(50, 400, GeometryOption::BoundingBox));
  scene.add(VCAConfig_HSVSettingsTag, writeVCAConfigHSVSettings,
            {.id = 1, .similarity = 5000, .histogram = {50, 0, 0, 50}});
  scene.step(0, {100, 100});

  // Counting starts after the first frame. Objects 2 to 4 appear only later, so even new objects
  // have to do without allocations.
  const AllocationCounter allocations;
  for (int32_t frame = 1; frame < 20; ++frame) {
    scene.beginFrame(frame * 3600);
    for (int32_t id = 1; id < 5; ++id) scene.place(id, {100 + frame * id, 100}).setHsvHistogram({9, 9, 9, 9});
    scene.endFrame();
  }
  EXPECT_EQ(allocations.count(), 0U);
}

TEST(BestFace, SendsTheBestViewThatQualifiesWhenTheFaceGoes) {
  // Of these views, the better the score, the lower the certainty and the farther from the field. Each is 800 pixels,
  // which is 78.125 / 256 percent of the picture.
  const std::tuple<VCDPoint, uint16_t, uint8_t> views[] = {
      {{150, 150}, 20, 255}, {{160, 150}, 30, 131}, {{300, 150}, 40, 130}, {{170, 150}, 10, 255}};
  // With no conditions view 2 wins by its score. Field 1 rules it out at x = 300, and field 2 does
  // not exist. A minimum quality of 50 refuses certainty 130 but admits 131; 51 leaves the two
  // with 255, of which view 0 scores higher.
  const std::pair<VCAConfigBestFaceDetectorSettings, std::optional<uint32_t>> cases[] = {
      {{.id = 1}, 2},
      {{.id = 1, .areaId = 1}, 1},
      {{.id = 1, .areaId = 2}, {}},
      {{.id = 1, .minQuality = 50}, 1},
      {{.id = 1, .minQuality = 51}, 0},
      {{.id = 1, .minSize = 40}, {}},
      {{.id = 1, .minArea = 78, .maxArea = 65535}, 2},
      {{.id = 1, .minArea = 79, .maxArea = 65535}, {}},
      {{.id = 1, .maxArea = 78}, {}},
      {{.id = 1, .maxArea = 16384}, 2},  // 2^32 when multiplied by the pixels
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Scene scene;
    scene.add(squareField(100, 200));
    scene.add(VCAConfig_BestFaceDetectorSettingsTag, writeVCAConfigBestFaceDetectorSettings, c.first);
    uint32_t time = 0;
    for (const auto& [at, score, certainty] : views) {
      scene.beginFrame(time++ * kSecond);
      scene.placeFace(7, at, score, certainty);
      scene.endFrame();
    }
    EXPECT_THAT(scene.takeEvents(), IsEmpty());
    // A frame without the face triggers the report, which carries the time and box of the chosen
    // view.
    scene.step(10 * kSecond, {0, 0});

    const std::vector<C_EventVCA> events = scene.takeEvents();
    ASSERT_EQ(events.size(), c.second ? 1U : 0U);
    if (!c.second) continue;
    EXPECT_THAT(events[0],
                isEvent(VCAEventType::BestFace, 0, *c.second * kSecond, Scene::boxAt(std::get<0>(views[*c.second]))));
    EXPECT_EQ(events[0].m_subId, 7U);
  }
}

}  // namespace
}  // namespace test
