/*
 * Compiles small rule scripts and runs them on synthetic frames, then reads object states, simple
 * states or the events that come out. State conditions are checked after a frame, event conditions
 * by injecting events and counting what the rules report. Order matters throughout: a rule sees
 * only the frames and events that came before, so the injections in one test build on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/script_rig.h"

namespace {

using test::ObjectBuilder;

constexpr uint32_t kSecond = 90000;
constexpr uint32_t kSplit = makeEventId(VCAEventType::Split);

ObjectBuilder standing(uint32_t id) { return ObjectBuilder(id).box(100, 100, 164, 280); }

// One character for each second: whether the simple state is on, while '#' in `presence` shows an object.
std::string timeline(const std::string& condition, std::string_view presence) {
  test::ScriptRig rig;
  EXPECT_TRUE(rig.compile("SimpleState #1 := " + condition + ";")) << rig.errorText();
  std::string states;
  // The first frame is at -2 seconds, so the unsigned clock reaches 0 at the third character and
  // the timelines run across the wrap.
  uint32_t time = -3 * kSecond;
  for (char present : presence) {
    rig.frame(time += kSecond, present == '#' ? std::vector{standing(1)} : std::vector<ObjectBuilder>{});
    states += rig.scene().getSimpleState(1) ? '#' : '.';
  }
  return states;
}

TEST(Conditions, AskTheSceneAboutTheObject) {
  const VCD3DBoundingBox box{.flags = 0xE0, .values = {.width = 100, .length = 200, .height = 300}, .deviations = {}};
  // The expected values follow from these: a box of 64 x 180 has the ratio 2.81 and 11520 pixels,
  // which is 0.05 of a frame of 640 x 360. Speed is in 64ths, sizes are in hundredths, and a
  // certainty of 204 out of 255 is 80 percent.
  const ObjectBuilder known = standing(1)
                                  .motion(0, 160, 3600)
                                  .metricSpeed(3 * 64)
                                  .metricSize({.height = 180, .width = 50, .area = 90})
                                  .box3D(box)
                                  .objectClass(ObjectClassId::Bus, 204)
                                  .stationary();
  // Has no speed, metric size or class, so conditions on these fail for want of a value, even
  // "Velocity + 1.0 within (0, *)". It also lies right of the field, which ends at x = 320.
  const ObjectBuilder bare = ObjectBuilder(2).box(400, 0, 420, 10);

  // Each holds for the first object and not for the second.
  for (const std::string condition : {
           "Direction within (89, 91)",
           "Velocity == 3",
           "AspectRatio within (2.7, 2.9)",
           "ObjectSize == 0.9",
           "ObjectWidth == 0.5 and ObjectHeight == 1.8",
           "ObjectWidth3D == 1 and ObjectLength3D == 2 and ObjectHeight3D == 3",
           "ObjectResolution within (11500, 11800)",
           "Certainty == 80",
           "RelativeObjectSize within (0.04, 0.06)",
           "RelativeVelocity within (0.06, 0.07)",
           "RelativeObjectWidth == 0.1 and RelativeObjectHeight == 0.5",
           "HasDirection and HasVelocity and HasAspectRatio and HasObjectSize and not HasColor",
           "IsStationary and not (HasFace or HadFace or FaceWidth == 0 or MaxFaceWidth != 1)",
           "Velocity + 1.0 within (0, *)",
           "HasClass(Person Vehicle) and HadClass(Truck) and not HasClass(Car)",
           "HasSubclass(Truck, (0, 5)) and not HasSubclass(Truck, 7)",
           "InsideField #1(oid)",
           "false and false or InsideField #1",
       }) {
    // A new rig for each condition, so no state or history carries over. The last condition holds
    // only if "and" binds more tightly than "or".
    test::ScriptRig rig;
    ASSERT_TRUE(
        rig.compile("Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) };"
                    "ObjectState #1 := " +
                    condition + ";"))
        << rig.errorText();
    rig.frame(3600, {known, bare});
    rig.frame(7200, {known, bare});
    EXPECT_TRUE(rig.scene().getObjectState(*rig.scene().getObject(1), 1)) << condition;
    EXPECT_FALSE(rig.scene().getObjectState(*rig.scene().getObject(2), 1)) << condition;
  }
}

TEST(Conditions, GlobalAlarmsAreBitsOfTheAlarmWord) {
  test::ScriptRig rig;
  ASSERT_TRUE(
      rig.compile("external SimpleState #1 := DefaultMotion; external SimpleState #2 := FireDetected;"
                  "external SimpleState #3 := FlameDetected; SimpleState #4 := SmokeDetected;"));
  rig.stream.beginFrame(3600).encoder().putAlarmFlags(0x400);
  rig.run(rig.stream.endFrame());
  // State 2 is bit 1 of the word. State 4 is on as well, but it is not external and so adds no
  // bit.
  EXPECT_EQ(rig.simpleAlarms(), 0b0010u);
  EXPECT_TRUE(rig.scene().getSimpleState(4));
}

TEST(Conditions, FollowTheClockAcrossItsWrap) {
  // The object is there in the second frame, gone in the third, and back from the fourth to the
  // seventh.
  constexpr std::string_view kPresence = ".#.####.....";
  // For a state, "within (2, 4)" needs 2 seconds of presence and then holds 4 - 2 = 2 seconds
  // longer: on from the sixth frame to the ninth. For an event the range is its age. Appeared
  // belongs to the second frame, so "(2, 3)" covers the fourth and fifth; the return in the fourth
  // frame does not count as a new appearance.
  const std::pair<std::string, std::string_view> cases[] = {
      {"ObjectsOnScreen == 1", kPresence},
      {"ObjectsOnScreen == 1 with DebounceTime(2)", ".....##....."},
      {"ObjectsOnScreen == 1 with AggregationTime(2)", ".########..."},
      {"ObjectsOnScreen == 1 within (2, 4)", ".....####..."},
      {"ObjectsOnScreen == 1 within (0, 1)", ".#######...."},
      {"ObjectsOnScreen == 1 within (2, 43200)", ".....#######"},
      // States are evaluated before the frame's events are handled.
      {"Appeared within (0, 3)", "..###......."},
      {"Appeared within (2, 3)", "...##......."},
      {"Appeared within (0, 2)", "..##........"},
      {"Appeared within (5, 43200)", "......######"},
      // A negative end of a range of counts is 0.
      {"ObjectsOnScreen within (-1, 5)", "############"},
      {"ObjectsOnScreen within (-1.5, 0)", "#.#....#####"},
      {"ObjectsOnScreen within (-2147483648, 0.5)", "#.#....#####"},
      {"ObjectsOnScreen within (-3, -1)", "#.#....#####"},
      {"ObjectsOnScreen + 0 within (-1, *)", "############"},
  };
  for (const auto& [condition, expected] : cases) EXPECT_EQ(timeline(condition, kPresence), expected) << condition;
}

TEST(Conditions, APassedEventCountsOnlyForItsOwnObject) {
  test::ScriptRig rig;
  ASSERT_TRUE(rig.compile("Event #1 := { Split where Split within (0, 10) };"));
  rig.frame(kSecond);
  // The event being judged is not yet a passed one, so the first split of object 1 finds nothing.
  // Object 2 does not profit from it either; only the second split of object 1 does.
  EXPECT_EQ(rig.inject(kSplit, 1).size(), 0u);
  EXPECT_EQ(rig.inject(kSplit, 2).size(), 0u);
  EXPECT_EQ(rig.inject(kSplit, 1).size(), 1u);
}

TEST(Conditions, ANestedBlockGivesTheEnclosingScopeBack) {
  test::ScriptRig rig;
  ASSERT_TRUE(
      rig.compile("Event #1 := { Split where not { Merged before Merged } within (0, 1) and IsStationary"
                  "                          and oid != oid2 };"))
      << rig.errorText();
  // Only object 1 is stationary. If the inner block kept its own pair of events in force,
  // IsStationary and oid after it would no longer refer to the split.
  rig.frame(kSecond, {standing(1).stationary(), standing(2)});
  EXPECT_EQ(rig.inject(kSplit, 1, 2).size(), 1u);
  EXPECT_EQ(rig.inject(kSplit, 2, 1).size(), 0u);
  // Object 1 is stationary, so this one fails only because both ids are the same.
  EXPECT_EQ(rig.inject(kSplit, 1, 1).size(), 0u);
}

TEST(Conditions, InABeforeBlockAPredicateMeansTheSecondObject) {
  test::ScriptRig rig;
  ASSERT_TRUE(rig.compile("Event #1 := { Split before Split where IsStationary };"));
  rig.frame(kSecond, {standing(1).stationary(), standing(2)});
  rig.inject(kSplit, 1);
  // The earlier split was of object 1, which is stationary. The rule stays silent because the
  // predicate looks at object 2, the later of the pair.
  EXPECT_EQ(rig.inject(kSplit, 2).size(), 0u);
  EXPECT_EQ(rig.inject(kSplit, 1).size(), 1u);
}

}  // namespace
