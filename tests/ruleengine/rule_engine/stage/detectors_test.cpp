/*
 * Feeds short scripts and made-up camera frames to a StageRig and compares what leaves the stage
 * with the frames where an alarm is expected. A scenario pairs a script with a function that
 * writes frame n, and the parameterized test turns the state tags into a string of '#' and '.' to
 * compare. The tests after it walk along routes in both directions and look at the marks that
 * detectors leave in the camera's own tags. The second half does the same for waits of hours, with
 * frames minutes apart and a clock that wraps on the way.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ruleengine/vcd/maps/map_payloads.h"
#include "tests/support/stage_rig.h"

// Each kind of detector, from its definition in a script to the alarm in the outgoing stream.
namespace {

using test::objectAt;
using test::Packets;
using test::payloadsOf;
using test::StageRig;
using test::StreamBuilder;
using ::testing::ElementsAre;

// Directions as flowMapPayload and VCDPolarCell take them. Direction(-20, 20) in kFlow accepts
// kRightwards and refuses kLeftwards.
constexpr uint32_t kLeftwards = 0;
constexpr uint32_t kRightwards = 16;

struct Scenario {
  std::string name;
  std::string script;  // for the external event or state 1
  // Writes frame n, which comes n / 25 seconds after the first.
  std::function<void(StreamBuilder& frame, int n, uint32_t time)> write;
  // '#' where the state tag shows external 1 alone, '.' otherwise. The length of the string also
  // sets how many frames the test sends.
  std::string alarms;  // one character for each frame
};

// GoogleTest finds this function through the parameter's type, so it must stay in the namespace of
// Scenario. Without it a failure would show the bytes of the struct instead of the name.
void PrintTo(const Scenario& scenario, std::ostream* stream) { *stream << scenario.name; }

// The field ends at x = 320, so an object at 300 is inside and one at 400 outside. This string,
// kSound and kFlow are built at run time in the order of their definitions, so they must stay
// above kScenarios, which copies them.
const std::string kLeftHalf = "Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) };";

// The function outlives this call, so it keeps its own copy of the positions. at(n) throws past
// the end, so a scenario needs at least as many positions as its alarm string has characters.
auto walking(const std::vector<int32_t>& xs) {
  return [xs](StreamBuilder& frame, int n, uint32_t) { frame.object(objectAt(7, xs.at(n), 100)); };
}

// One bin is filled and the others stay at zero, so the object has a single colour.
test::ObjectBuilder coloured(uint32_t bin) {
  VCDHsvHistogram bins{};
  bins[bin] = 200;
  return objectAt(7, 100, 100).hsvHistogram(bins);
}

// The alarm bit is set whatever the level, so it is up to the stage to take it back when the level
// is below the detector's minimum.
test::Bytes soundPayload(uint8_t level) {
  const VCDAudioAiAlarmEvent alarm = {.time = 0x0101010102020202, .type = 1, .level = level, .alarm = true};
  return test::writtenBy([&](C_VCDBitWriter& writer) { encodeVCDAudioAiAlarmEvent(writer, alarm); });
}

const std::string kSound =
    "SoundDetector #1 := { T3Siren MinConfidence(50) }; external SimpleState #1 := DetectedSound #1;";
const std::string kFlow = kLeftHalf + R"(FlowDetector #1 := { Direction(-20, 20) Activity(50, *) Field #1 };
                                         external SimpleState #1 := DetectedFlow #1;)";

// A frame is 0.04 s, so DebounceTime(0.08) is two frames: the visit at frame 3 is too short, and
// the one from frame 5 counts at frame 7. In Sequence the lines are crossed at frames 1 and 5,
// 0.16 s apart and too far for before(0, 0.1), while the crossings at frames 8 and 9 are close
// enough. Loitering counts from frame 1, where the object settles near 200, and reaches 0.12 s at
// frame 4.
const Scenario kScenarios[] = {
    {"Line", "Line #1 := { Point(100, 0) Point(100, 360) Direction(2) }; external Event #1 := CrossedLine #1;",
     walking({80, 90, 110, 120, 90, 110}), "..#..#"},
    {"FieldWithDebounce",
     R"(Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) DebounceTime(0.08) };
        external Event #1 := EnteredField #1;)",
     walking({400, 400, 400, 300, 400, 300, 300, 300, 300}), ".......#."},
    {"ObjectsInField", kLeftHalf + "external SimpleState #1 := ObjectsInField #1 == 1;",
     walking({400, 300, 300, 300, 400}), ".###."},
    {"Route",
     R"(Route #1 := { Point(100, 100) Distance(30) Point(500, 100) Distance(30) Direction(1) MinPercentage(80) MaxGap(10) };
        external Event #1 := FollowedRoute #1;)",
     walking({550, 300, 50, 150, 250, 350, 420, 550, 300}), ".......#."},
    {"Sequence",
     R"(Line #1 := { Point(100, 0) Point(100, 360) }; Line #2 := { Point(200, 0) Point(200, 360) };
        external Event #1 := { CrossedLine #1 before(0, 0.1) CrossedLine #2 where first.oid == second.oid };)",
     walking({50, 150, 150, 150, 150, 250, 150, 50, 150, 250}), ".........#"},
    {"StateAfterAnEvent",  // in the event's own frame, although the script has no counter
     "Line #1 := { Point(100, 0) Point(100, 360) }; external SimpleState #1 := CrossedLine #1 within(0, 0.1);",
     walking({80, 90, 110, 120, 130, 140}), "..###."},
    {"Loitering", "Loitering #1 := { Radius(2) Time(0.12) }; external ObjectState #1 := IsLoitering #1;",
     walking({100, 200, 201, 202, 201, 202, 300}), "....##."},
    {"Group", "GroupDetector #1 := { Radius(10) Time(0) Size(3) }; external ObjectState #1 := DetectedGroup #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       frame.object(objectAt(1, 100, 100)).object(objectAt(2, 105, 100));
       // At 110 the third object is within 10 pixels of both others, at 600 far from them. It is
       // near in frames 2 to 4, while the alarm covers frames 3 to 5.
       frame.object(objectAt(3, n >= 2 && n < 5 ? 110 : 600, 100));
     },
     "...###."},  // the first two see the third where it was a frame ago
    {"BestFace", "BestFaceDetector #1 := { MinConfidence(50) }; external Event #1 := BestFace #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       // Frames 0 and 1 belong to face 1, frames 2 and 3 to face 2: shown in the even frame,
       // deleted in the odd one.
       const uint32_t id = 1 + n / 2;
       // A certainty of 100 falls short of MinConfidence(50) and 200 passes it, so just the second
       // face gives an event.
       const uint16_t certainty = id == 1 ? 100 : 200;
       if (n % 2 == 0) frame.object(test::ObjectBuilder::face(id, {0, {10, 10, 50, 50}, 500, certainty}));
       // The best face is reported when the face goes, so the alarm comes at frame 3 and not at
       // frame 2, where the face is seen.
       if (n % 2 == 1) frame.deletedFaces({id});
     },
     "...#"},
    {"Motion",
     kLeftHalf + "MotionDetector #1 := { Activity(50, *) Field #1 }; external SimpleState #1 := DetectedMotion #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       frame.tag(VCD_MotionMapTag, test::motionMapPayload(n == 1 || n == 2));
     },
     ".##."},
    // A frame without a map is judged as one without motion or flow.
    {"MotionWithoutItsMap",
     kLeftHalf + "MotionDetector #1 := { Activity(50, *) Field #1 }; external SimpleState #1 := DetectedMotion #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       // Frame 0 has a map without motion, frame 2 has no map. The gap in the alarm at frame 2
       // shows that the motion of frame 1 is not carried over.
       if (n != 2) frame.tag(VCD_MotionMapTag, test::motionMapPayload(n >= 1));
     },
     ".#.#"},
    {"FlowWithoutItsMap", kFlow,
     [](StreamBuilder& frame, int n, uint32_t) {
       if (n != 3) frame.tag(VCD_BlockTrackingMapPolarTag, test::flowMapPayload(n != 0, kRightwards));
     },
     ".##.#"},
    {"Flow", kFlow,
     [](StreamBuilder& frame, int n, uint32_t) {
       // Frame 0 has no flow and frame 1 has flow the wrong way, so the two fail for different
       // reasons. Direction(-20, 20) is met from frame 2 on.
       frame.tag(VCD_BlockTrackingMapPolarTag, test::flowMapPayload(n != 0, n == 1 ? kLeftwards : kRightwards));
     },
     "..##"},
    {"CounterFlow",
     "FlowDetector #1 := { CounterFlow(1, 45) Activity(10, *) }; external SimpleState #1 := DetectedFlow #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       // Eight frames flow to the right before frame 8 goes the other way. The alarm lasts for
       // that one frame and ends when the flow turns back at frame 9.
       frame.tag(VCD_BlockTrackingMapPolarTag, test::flowMapPayload(true, n == 8 ? kLeftwards : kRightwards));
     },
     "........#."},
    {"Crowd",
     R"(CrowdDensityEstimator #1 := { Activity(40, 100) CrowdDensityField #2 DebounceTime(0.04) };
        external SimpleState #1 := EstimatedCrowdDensity #1;)",
     [](StreamBuilder& frame, int n, uint32_t) {
       // CrowdDensityField #2 picks the second value. The first stays at 90, which is within
       // Activity(40, 100), so reading the wrong one would raise alarms in the wrong frames. The
       // second reaches 40 at frame 1, and the lower bound counts as inside. DebounceTime(0.04)
       // then holds the alarm back to frame 2, and 39 ends it at frame 4 without delay.
       const VCDCrowdDensity density = {2, {{{true, 90}, {true, static_cast<uint8_t>(n == 0 || n == 4 ? 39 : 40)}}}};
       frame.tag(VCD_CrowdDensityTag, test::writtenBy([&](C_VCDBitWriter& to) { encodeVCDCrowdDensity(to, density); }));
     },
     "..##."},
    {"Sound", kSound,
     [](StreamBuilder& frame, int n, uint32_t) {
       // Level 40 is below MinConfidence(50) and level 60 above it. Frame 2 brings no sound tag,
       // and the state goes off with it.
       if (n < 2) frame.tag(VCD_AudioAiAlarmEventTag, soundPayload(n == 0 ? 40 : 60));
     },
     ".#."},
    {"Colour",
     "ColorHistogram #1 := { HSV(0, 100, 100) Similarity(80) }; external ObjectState #1 := SimilarToColor #1;",
     [](StreamBuilder& frame, int n, uint32_t) {
       constexpr uint32_t kRed = 15;
       constexpr uint32_t kGreen = 4 * 16 + 15;
       // The object without a histogram in frame 0 must not count as similar. The green frames on
       // both sides of the red one check that the state follows the present frame.
       frame.object(n == 0 ? objectAt(7, 100, 100) : coloured(n == 2 ? kRed : kGreen));
     },
     "..#."},
    {"Attribute",
     R"(Attributes := { hat(3) { cap(1) helmet(2) } };
        AttributeDetector #1 := { hat(helmet) Samples(2) };
        external Event #1 := DetectedAttribute #1;)",
     [](StreamBuilder& frame, int n, uint32_t time) {
       frame.object(objectAt(7, 100, 100));
       // Value 2 is the helmet and 1 the cap. Samples(2) wants two matching lists in a row: the
       // cap at frame 1 undoes the helmet of frame 0, so the event waits for frames 2 and 3.
       frame.tag(VCD_AttributeListTag, test::attributePayload(7, time, 3, n == 1 || n == 4 ? 1 : 2));
     },
     "...#."},
};

class StageDetectors : public testing::TestWithParam<Scenario> {};

TEST_P(StageDetectors, DriveARule) {
  StageRig rig(GetParam().script);
  std::string alarms;
  for (int n = 0; alarms.size() < GetParam().alarms.size(); ++n) {
    // frameWith moves the clock on before it calls the function, so rig.time is read inside the
    // lambda, where it is already the time of the new frame.
    const Packets out = rig.frameWith([&](StreamBuilder& frame) { GetParam().write(frame, n, rig.time); });
    // The state tag must be in the frame even without an alarm, as at(0) throws when it is
    // missing. The whole payload is compared, so a second state coming on would read as '.'.
    alarms += payloadsOf(out, VCD_EventStateTag).at(0) == test::hex("8000") ? '#' : '.';
  }
  EXPECT_EQ(alarms, GetParam().alarms);
}

// The scenario names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, StageDetectors, testing::ValuesIn(kScenarios),
                         [](const auto& row) { return row.param.name; });

// Walks along a route, from before its start to beyond its end or back, at every speed from 2 to 12 pixels a frame:
// the route's own direction, the other one, or no direction, take each walk that goes their way, and so the two
// directions together take what no direction takes.
TEST(StageRoutes, EachDirectionTakesTheWalksThatGoItsWay) {
  using Path = std::vector<std::pair<double, double>>;
  // The scripts give no MinPercentage and no MaxGap, so these walks rest on the defaults.
  const struct {
    std::string points;
    Path path;  // along the route, from before its start to beyond its end
  } routes[] = {
      {"Point(100, 100) Distance(20) Point(500, 100) Distance(20)", {{40, 100}, {560, 100}}},
      {"Point(520, 160) Distance(20) Point(100, 160) Distance(20)", {{600, 160}, {50, 162}}},
      {"Point(100, 100) Distance(30) Point(300, 100) Distance(30) Point(300, 300) Distance(30)",
       {{40, 100}, {300, 100}, {300, 350}}},
      {"Point(100, 50) Distance(20) Point(400, 300) Distance(20)", {{60, 17}, {450, 342}}},
  };
  // The positions, a step apart, and the last one.
  const auto walk = [](const Path& path, double step) {
    std::vector<std::pair<int32_t, int32_t>> points;
    double left = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      const auto [x0, y0] = path[i - 1];
      const auto [x1, y1] = path[i];
      const double length = std::hypot(x1 - x0, y1 - y0);
      // left is the distance from the start of this piece to the next position. What is over at a
      // corner carries into the next piece, so the steps keep their length along the path: with
      // step 12 the first piece of 260 pixels has its last position at 252, and the next one lies
      // 4 pixels into the second piece.
      for (; left <= length; left += step) {
        const double t = left / length;
        points.emplace_back(std::lround(x0 + t * (x1 - x0)), std::lround(y0 + t * (y1 - y0)));
      }
      left -= length;
    }
    // The walk must reach the end whatever the step. Where the step divides the length, as 2
    // divides 520, the last position comes twice and the object stands still for a frame.
    points.emplace_back(std::lround(path.back().first), std::lround(path.back().second));
    return points;
  };
  for (const auto& [points, path] : routes) {
    for (int step = 2; step <= 12; ++step) {
      for (const bool forward : {true, false}) {
        const Path way = forward ? path : Path(path.rbegin(), path.rend());
        for (const int direction : {0, 1, 2}) {
          // A new rig for each of the 264 walks, so that the history of object 7 does not reach
          // into the next one.
          StageRig rig("Route #1 := { " + points + " Direction(" + std::to_string(direction) +
                       ") };\nexternal Event #1 := FollowedRoute #1;");
          size_t events = 0;
          for (const auto& [x, y] : walk(way, step)) {
            // The events are summed over the whole walk, so a route that is reported twice fails
            // like one that is missed.
            events += payloadsOf(rig.frame({objectAt(7, x, y)}), VCD_StdEvent1Tag).size();
          }
          // Direction 1 follows the order of the points and 2 the reverse. For a walk back, (1 ==
          // 1) == false gives false and (2 == 1) == false gives true.
          const bool goesItsWay = direction == 0 || (direction == 1) == forward;
          EXPECT_EQ(events, goesItsWay ? 1 : 0) << points << ", " << step << " px a frame "
                                                << (forward ? "forward" : "back") << ", Direction(" << direction << ")";
        }
      }
    }
  }
}

TEST(StageDetectorMarks, AQuietSoundLosesItsAlarmBitAndNothingElse) {
  StageRig rig(kSound);
  for (const uint8_t level : {40, 60}) {
    const Packets out =
        rig.frameWith([&](StreamBuilder& to) { to.tag(VCD_AudioAiAlarmEventTag, soundPayload(level)); });
    test::Bytes expected = soundPayload(level);
    // The alarm flag is the top bit of the last byte. Level 40 must come out with 0 there, level
    // 60 just as it went in.
    expected.back() = level > 50 ? 0x80 : 0;
    EXPECT_THAT(payloadsOf(out, VCD_AudioAiAlarmEventTag), ElementsAre(expected));
  }
}

TEST(StageDetectorMarks, TheCellsOfAFlowAlarmAreMarkedInTheMap) {
  StageRig rig(kFlow);
  // The marked map comes first, so a mark left over from it would show in the second one.
  for (const uint32_t direction : {kRightwards, kLeftwards}) {
    const Packets out = rig.frameWith(
        [&](StreamBuilder& frame) { frame.tag(VCD_BlockTrackingMapPolarTag, test::flowMapPayload(true, direction)); });
    const test::Bytes payload = payloadsOf(out, VCD_BlockTrackingMapPolarTag).at(0);
    C_VCDBitReader reader(payload);
    VCDBlockTrackingMapPolar map;
    ASSERT_TRUE(decodeVCDBlockTrackingMapPolar(reader, map));
    EXPECT_EQ(map.cell(5, 5), VCDPolarCell(direction, 2));
    EXPECT_EQ(map.hasAlarm(5, 5), direction == kRightwards);
  }
}

TEST(StageDetectorMarks, AnAttributeInAFieldIsJudgedWhereTheObjectIsInTheFrameOfTheList) {
  StageRig rig(kLeftHalf + R"(Attributes := { hat(3) { cap(1) helmet(2) } };
                               AttributeDetector #1 := { hat(helmet) Field #1 };
                               external Event #1 := DetectedAttribute #1;)");
  constexpr uint32_t kInside = 7;
  constexpr uint32_t kOutside = 8;
  constexpr uint32_t kOutsideLater = 9;
  Packets out;
  for (int n = 0; n < 5; ++n) {
    out = rig.frameWith([&](StreamBuilder& frame) {
      // Object 7 is at x = 100, inside the field; objects 8 and 9 are at 500, outside. The three
      // get the same helmet, so just their place can tell them apart.
      frame.object(objectAt(kInside, 100, 100)).object(objectAt(kOutside, 500, 100));
      frame.object(objectAt(kOutsideLater, 500, 200));
      if (n < 4) return;
      // Stamped with the frame's time, with 0, and with a time five seconds before the frame.
      frame.tag(VCD_AttributeListTag, test::attributePayload(kInside, rig.time, 3, 2));
      frame.tag(VCD_AttributeListTag, test::attributePayload(kOutside, 0, 3, 2));
      // 450000 ticks are 5 s, more than the 108000 that the clock has reached, so this stamp wraps
      // below zero to a large number.
      frame.tag(VCD_AttributeListTag, test::attributePayload(kOutsideLater, rig.time - 450000, 3, 2));
    });
  }
  // Pins the clock, because the payload below holds it as a literal: 0001a5e0 is 108000. The last
  // word of the payload is object 7.
  EXPECT_EQ(rig.time, 108000);
  EXPECT_THAT(payloadsOf(out, VCD_StdEvent1Tag), ElementsAre(test::hex("0001a5e0 00020001 00000007")));
}

}  // namespace

namespace {

// Frames ten minutes apart, so that waits longer than a signed difference of two time stamps spans (6.6 hours) are
// reached in a few frames.
constexpr uint32_t kWaitFrameSeconds = 600;
// Frames 0 to 80, or 13.3 hours. The longest wait is 72 frames, which leaves room to see an alarm
// end at frame 73 and stay off.
constexpr int kWaitFrames = 81;

// A frame number, counted in waits and frames.
struct FrameAt {
  int waits;
  int frames;
  // With a wait of 42 frames, kWaited is frame 42 and kWaitedAndOne frame 43. kEnd is 81 for both
  // waits, one past the last frame, and so stands for an alarm that lasts to the end.
  int in(int waitFrames) const { return waits * waitFrames + frames; }
};
constexpr FrameAt kFirst = {0, 0};
constexpr FrameAt kWaited = {1, 0};
constexpr FrameAt kWaitedAndOne = {1, 1};
constexpr FrameAt kEnd = {0, kWaitFrames};

struct Wait {
  std::string name;
  std::string script;  // "{T}" stands for the wait in seconds
  std::function<void(StreamBuilder& frame, int n, uint32_t time)> write;
  FrameAt on;   // the first frame with the alarm
  FrameAt off;  // the first one after it without
};

void PrintTo(const Wait& wait, std::ostream* stream) { *stream << wait.name; }

// The two objects are 5 pixels apart, within the Radius(10) of the Group wait, and do not move or
// leave.
const auto stillObjects = [](StreamBuilder& frame, int, uint32_t) {
  frame.object(objectAt(1, 100, 100)).object(objectAt(2, 105, 100));
};
// Object 1 is on screen in frame 0 alone, so what stays on later comes from the wait itself.
const auto goneAfterTheFirstFrame = [](StreamBuilder& frame, int n, uint32_t) {
  if (n == 0) frame.object(objectAt(1, 100, 100));
  if (n == 1) frame.deletedObjects({1});
};

// A condition that must hold for {T} turns on at the frame that just reaches the time, frame 42
// for 25200 s. One that lingers for {T} after frame 0 is still on at frame 42 and off at 43, so
// the exact length counts as within the wait in both cases.
const Wait kWaits[] = {
    {"Loitering", "Loitering #1 := { Radius(2) Time({T}) }; external ObjectState #1 := IsLoitering #1;", stillObjects,
     kWaited, kEnd},
    {"Group", "GroupDetector #1 := { Radius(10) Time({T}) Size(2) }; external ObjectState #1 := DetectedGroup #1;",
     stillObjects, kWaited, kEnd},
    {"StateDebounce", "external SimpleState #1 := ObjectsOnScreen within(1, *) with DebounceTime({T});", stillObjects,
     kWaited, kEnd},
    {"ObjectStateDebounce", "external ObjectState #1 := true with DebounceTime({T});", stillObjects, kWaited, kEnd},
    {"Aggregation", "external SimpleState #1 := ObjectsOnScreen within(1, *) with AggregationTime({T});",
     goneAfterTheFirstFrame, kFirst, kWaitedAndOne},
    {"ConditionWithin", "external SimpleState #1 := (ObjectsOnScreen within(1, *)) within({T}, *);", stillObjects,
     kWaited, kEnd},
    {"EventWithin", "external SimpleState #1 := Appeared within(0, {T});", goneAfterTheFirstFrame, kFirst,
     kWaitedAndOne},
    {"Before", "external Event #1 := { Appeared before({T}, *) Appeared };",
     [](StreamBuilder& frame, int n, uint32_t) {
       // A new object appears in each frame, so from the end of the wait on there is one that came
       // at least {T} earlier, and the alarm goes on.
       frame.object(objectAt(n + 1, 100, 100));
       if (n > 0) frame.deletedObjects({static_cast<uint32_t>(n)});
     },
     kWaited, kEnd},
    {"AttributeDebounce",
     R"(Attributes := { hat(3) { cap(1) helmet(2) } };
        AttributeDetector #1 := { hat(helmet) DebounceTime({T}) };
        external Event #1 := DetectedAttribute #1;)",
     [](StreamBuilder& frame, int, uint32_t time) {
       frame.object(objectAt(7, 100, 100));
       // The same answer comes in each frame, but the event is raised once, when the debounce time
       // is reached, so the alarm lasts one frame.
       frame.tag(VCD_AttributeListTag, test::attributePayload(7, time, 3, 2));
     },
     kWaited, kWaitedAndOne},
};

// One character for each frame: '#' where external state 1 is on or an external event comes.
std::string alarmsOf(const std::string& script, const std::function<void(StreamBuilder&, int, uint32_t)>& write,
                     int frames, uint32_t secondsApart) {
  StageRig rig(script);
  // Frame 0 lies nine frame lengths before the wrap and frame 1 beyond it. In a run of 81 frames,
  // 80 steps of 54000000 ticks exceed 2^32, so the clock wraps again at the last step.
  rig.time = 0U - 10 * test::kFrameTicks;  // the clock wraps on the way
  std::string alarms;
  for (int n = 0; n < frames; ++n) {
    // frameWith adds one frame length itself, so it is taken off here to set the frames exactly
    // secondsApart apart.
    if (n > 0) rig.time += secondsApart * Time64::kTicksPerSecond - test::kFrameTicks;
    const Packets out = rig.frameWith([&](StreamBuilder& frame) { write(frame, n, rig.time); });
    const bool alarm =
        payloadsOf(out, VCD_EventStateTag).at(0) == test::hex("8000") || !payloadsOf(out, VCD_StdEvent1Tag).empty();
    alarms += alarm ? '#' : '.';
  }
  return alarms;
}

class StageWaits : public testing::TestWithParam<Wait> {};

// A wait as long as a script may give, and one just beyond the reach of a signed difference of two time stamps.
TEST_P(StageWaits, HoldAtTheirFullLength) {
  // 42 frames are 25200 s or 7 hours, 72 frames 43200 s or 12 hours. A signed 32-bit difference
  // reaches 2^31 ticks, about 23860 s.
  for (const int waitFrames : {42, 72}) {
    std::string script = GetParam().script;
    // Replaces the first {T}, so a script may hold just one. Without it find returns npos and
    // replace throws.
    script.replace(script.find("{T}"), 3, std::to_string(waitFrames * kWaitFrameSeconds));
    std::string expected(kWaitFrames, '.');
    const int on = GetParam().on.in(waitFrames);
    // Writes as many characters as it takes out, so the string keeps its 81 characters.
    expected.replace(on, GetParam().off.in(waitFrames)-on, GetParam().off.in(waitFrames)-on, '#');
    EXPECT_EQ(alarmsOf(script, GetParam().write, kWaitFrames, kWaitFrameSeconds), expected)
        << waitFrames * kWaitFrameSeconds << " s";
  }
}

// For 14 hours, longer than two time stamps tell apart from a step back.
TEST(StageWaitsBeyondTheClock, AGroupLastsAsLongAsItsMembersStay) {
  constexpr uint32_t kFiveMinutes = 300;
  // 168 steps of five minutes. 14 hours are 4536000000 ticks, more than the 2^32 of a full turn of
  // the clock.
  constexpr int kFrames = 14 * 12 + 1;
  // The first frame has no alarm even with Time(0), like the Group scenario, where the alarm comes
  // one frame after the third object.
  EXPECT_EQ(alarmsOf("GroupDetector #1 := { Radius(10) Time(0) Size(2) }; external ObjectState #1 := DetectedGroup #1;",
                     stillObjects, kFrames, kFiveMinutes),
            "." + std::string(kFrames - 1, '#'));
}

INSTANTIATE_TEST_SUITE_P(, StageWaits, testing::ValuesIn(kWaits), [](const auto& row) { return row.param.name; });

}  // namespace
