#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>

#include "ruleengine/base/byte_order.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/config_samples.h"
#include "tests/support/stage_rig.h"

namespace {

using test::Bytes;
using test::bytesOf;
using test::configElement;
using test::hex;
using test::join;
using test::objectAt;
using test::payloadsOf;
using test::StageRig;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr std::string_view kGate = R"(
//@Task T:2 V:0 I:1 "Gate" {
//[1.a=s1:1;]
  Line #1 := { Point(100, 0) Point(100, 360) };
  external Event #1 := CrossedLine #1;
//@}
  external Counter #1 := { Event #1 Text("In") };
)";

// With a section of no meaning that makes room for an error text.
Bytes blobOf(const Bytes& sections) {
  return test::configBlob(0x08000112, join(configElement(43, Bytes(64)), sections));
}

// The payload of a compressed script's section that announces another length.
Bytes zippedAnnouncing(int difference) {
  const Bytes blob = test::scriptBlob("");
  Bytes payload(blob.begin() + 8, blob.end() - 4);
  payload[5] += difference;
  return payload;
}

// The sizes of the frames after a kept point of a 640 x 360 frame; only the last of them brings the object again.
using Size = std::pair<int32_t, int32_t>;
const std::vector<std::vector<Size>> kSizeChanges = {{{640, 360}},
                                                     {{320, 180}},
                                                     {{480, 270}},
                                                     {{1280, 720}},
                                                     {{200, 113}},
                                                     {{176, 144}},
                                                     {{352, 288}},
                                                     {{704, 576}},
                                                     {{160, 90}},
                                                     {{1920, 1080}},
                                                     {{352, 288}, {352, 288}},
                                                     {{320, 180}, {1280, 720}},
                                                     {{320, 180}, {640, 360}}};
// A pixel of a frame of `from` pixels in one of `size`, rounded.
int32_t scaled(int32_t x, int32_t size, int32_t from) { return (x * size + from / 2) / from; }

bool hasRules(StageRig& rig) { return !payloadsOf(rig.frame(), VCD_EventStateTag).empty(); }

std::optional<Bytes> property(StageRig& rig, uint32_t id, uint32_t room = 4096) {
  Bytes buffer(std::max(room, 4U));
  storeBigEndian<uint32_t>(buffer.data(), id);
  if (!rig.stage().readConfigProperties(buffer.data(), room)) return std::nullopt;
  buffer.resize(room);
  return buffer;
}

TEST(StageConfiguration, AFailureLeavesItsReasonInTheBlobAndNoRules) {
  const Bytes emptyScript = configElement(17, hex("01 0000 00"));
  const std::pair<Bytes, std::string> cases[] = {
      {configElement(17, hex("01 00")), "invalid script tag\n"},
      {configElement(17, hex("03 0000 00")), "wrong script language\n"},
      {configElement(17, hex("02 0000 02")), "unknown encoding of script\n"},
      {join(emptyScript, emptyScript), "double configuration of rule engine\n"},
      {configElement(17, hex("01 0000 01 00")), ""},
      {configElement(17, hex("01 0000 01 0004 01020304")), "error in unzipping script\n"},
      {configElement(17, zippedAnnouncing(-1)), "error in unzipping script\n"},
      {configElement(17, zippedAnnouncing(+1)), "unzipped size differs from expected size\n"},
      {configElement(20, hex("00")), "error in configuration of worldState\n"},
      {configElement(17, join(hex("01 0000 00"), bytesOf("\nEvent #1 := CrossedLine #4;"))),
       "syntax error: identifier 'Line #4' is not defined in line 2\n"},
  };
  StageRig rig;
  rig.frame();
  for (const auto& [sections, reason] : cases) {
    rig.configure(kGate);
    Bytes blob = blobOf(sections);
    EXPECT_FALSE(rig.stage().setConfiguration(blob)) << reason;
    EXPECT_EQ(reinterpret_cast<const char*>(blob.data()), reason);
    EXPECT_FALSE(hasRules(rig)) << reason;
  }
}

TEST(StageConfiguration, ACutOrOversizedBlobLeavesTheRulesRunning) {
  StageRig rig(kGate);
  const std::vector<Bytes> digest = payloadsOf(rig.frame(), VCD_ConfigHashTag);
  const std::optional<Bytes> tasks = property(rig, 4);
  for (Bytes blob : {hex("080001"), hex("08000112"), hex("08000112 0011 0009 01000000 0000 0000")}) {
    const Bytes before = blob;
    EXPECT_FALSE(rig.stage().setConfiguration(blob));
    EXPECT_EQ(blob, before);
  }
  Bytes blob = blobOf(configElement(43, Bytes(8189 - 80)));
  EXPECT_FALSE(rig.stage().setConfiguration(blob));
  EXPECT_STREQ(reinterpret_cast<const char*>(blob.data()), "inconsistency between configuration tags and size\n");
  EXPECT_TRUE(hasRules(rig));
  EXPECT_EQ(payloadsOf(rig.frame(), VCD_ConfigHashTag), digest);
  EXPECT_EQ(property(rig, 4), tasks);

  blob = blobOf(configElement(43, Bytes(8188 - 80)));
  EXPECT_TRUE(rig.stage().setConfiguration(blob));
  EXPECT_FALSE(hasRules(rig));
}

TEST(StageConfiguration, TakesEveryElementThatTheDecoderWalks) {
  for (const auto& [given, kept] : test::unusualScriptBlobs(kGate)) {
    SCOPED_TRACE(test::toHex(given));
    StageRig rig;
    Bytes blob = given;
    ASSERT_TRUE(rig.stage().setConfiguration(blob));
    ASSERT_TRUE(rig.stage().hasRuleEngine());
    rig.frame({objectAt(7, 80, 100)});
    EXPECT_EQ(payloadsOf(rig.frame({objectAt(7, 120, 100)}), VCD_StdEvent1Tag).size(), 1);

    // What the stage passes on ends as a blob should.
    const test::Packets out = rig.frameWith([](test::StreamBuilder& frame) { frame.tag(VCD_VCAConfigTag, Bytes(4)); });
    EXPECT_THAT(payloadsOf(out, VCD_OperatorConfigTag), ElementsAre(kept));
  }
}

TEST(StageConfiguration, EmptyConfigurationsGiveAnEngineWithoutRules) {
  StageRig rig;
  Bytes blob = Bytes(8);
  EXPECT_TRUE(rig.stage().setConfiguration(blob));
  EXPECT_EQ(blob, hex("08000112 0000 0000"));
  EXPECT_TRUE(hasRules(rig));
  rig.stage().deleteRuleEngine();
  EXPECT_FALSE(hasRules(rig));

  blob = blobOf(configElement(17, hex("01 0000 01 0000")));
  EXPECT_TRUE(rig.stage().setConfiguration(blob));
  EXPECT_TRUE(hasRules(rig));
}

TEST(StageConfiguration, AFailedConfigurationIsAnnouncedAndKeptAsItCame) {
  struct Listener : I_EventReceiver_EE, I_EventVisitor_EE {
    bool receive(I_Event_EE& event) override { return event.accept(*this), true; }
    void visitConfigEvent(E_configEvent_EE& event) override { words.push_back(event.configWord); }
    std::vector<uint32_t> words;
  } listener;
  StageRig rig;
  rig.stage().subscription()->subscribeToEventEngine(&listener, SubscriberKind::NotQueuing);
  const Bytes given = hex("08000107 0011 0004 03000000 0000 0000 eeee");
  Bytes blob = given;
  EXPECT_FALSE(rig.stage().setConfiguration(blob));
  EXPECT_EQ(blob, join(bytesOf("wrong script la"), hex("00 eeee")));
  EXPECT_THAT(listener.words, ElementsAre(0x08000107));

  // The first frame's size makes it fail once more.
  const test::Packets out = rig.frameWith([](test::StreamBuilder& frame) { frame.tag(VCD_VCAConfigTag, Bytes(4)); });
  EXPECT_THAT(payloadsOf(out, VCD_OperatorConfigTag), ElementsAre(Bytes(given.begin(), given.end() - 2)));
  EXPECT_THAT(payloadsOf(out, VCD_ConfigHashTag), ElementsAre(join(hex("00"), md5Digest(hex("03000000")))));
}

TEST(StageConfiguration, LiveObjectsStartAfreshWithNewDetectors) {
  StageRig rig("Loitering #1 := { Radius(1) Time(0) }; Line #1 := { Point(100, 0) Point(100, 360) DebounceTime(9) };");
  rig.frame({objectAt(7, 80, 100)});
  rig.frame({objectAt(7, 120, 100)});

  // The new detectors keep their notes about the object where the old ones did.
  rig.configure(R"(
    Line #1 := { Point(300, 0) Point(300, 360) };
    Field #1 := { Point(200, 0) Point(400, 0) Point(400, 360) Point(200, 360) };
    Line #2 := { Point(500, 0) Point(500, 360) };
    external Event #1 := CrossedLine #1 or CrossedLine #2 or LeftField #1 or Appeared;
    external Event #2 := EnteredField #1;)");
  EXPECT_THAT(payloadsOf(rig.frame({objectAt(7, 130, 100)}), VCD_StdEvent1Tag), IsEmpty());
  EXPECT_THAT(payloadsOf(rig.frame({objectAt(7, 250, 100)}), VCD_EventStateTag), ElementsAre(hex("4000")));
}

TEST(StageConfiguration, TheGeometryFollowsTheFrameSize) {
  StageRig rig(kGate);
  rig.frame({objectAt(7, 70, 100)});
  rig.camera.setFrameSize(1280, 720);
  for (const int32_t x : {90, 150, 190}) {
    EXPECT_THAT(payloadsOf(rig.frame({objectAt(7, x, 100)}), VCD_StdEvent1Tag), IsEmpty()) << x;
  }
  EXPECT_EQ(payloadsOf(rig.frame({objectAt(7, 210, 100)}), VCD_StdEvent1Tag).size(), 1);
  EXPECT_EQ(property(rig, 3), hex("0500 02d0"));
}

// The script is compiled again for a frame of another size, and its rules need a pool of some hundred kilobytes.
TEST(StageConfiguration, ANewFrameSizeThatFindsNoMemoryForTheRulesSaysSo) {
  if (!test::AllocationRefusal::isAvailable()) GTEST_SKIP() << "the heap belongs to a sanitizer";
  std::string sum = "0";
  for (int term = 0; term < 4000; ++term) sum += " + 1";
  StageRig rig("external Counter #1 := { " + sum + " };");
  rig.frame();
  rig.camera.setFrameSize(320, 180);
  {
    const test::AllocationRefusal refusal(128 * 1024);
    rig.frame();
  }
  EXPECT_FALSE(rig.stage().hasRuleEngine());
  EXPECT_THAT(std::string(rig.stage().configurationError()), HasSubstr("memory"));
}

TEST(StageConfiguration, ANewFrameSizeKeepsCountsStatesAndWhatTheDetectorsKnow) {
  StageRig rig(R"(
    Line #1 := { Point(100, 0) Point(100, 360) };
    Loitering #1 := { Radius(2) Time(2) };
    external Event #1 := CrossedLine #1;
    external Counter #1 := { Event #1 };
    SimpleState #1 := ObjectsOnScreen within (1, 99);
    external Event #2 := OnSet SimpleState #1;
    ObjectState #1 := IsLoitering #1;
    external Event #3 := OnSet ObjectState #1;
    SimpleState #2 := ObjectsOnScreen within (1, 99) within (1, *);
    external Event #4 := OnSet SimpleState #2;)");
  // One object stands still all along; visitors cross the line in frames 6, 11, 29 and 41, and the third one is still
  // beside it when, from frame 30 on, the camera sends twice as many pixels each way.
  const std::map<int, std::pair<uint32_t, int32_t>> visitors = {
      {5, {10, 80}},   {6, {10, 120}},  {10, {11, 80}},  {11, {11, 120}}, {28, {12, 80}},
      {29, {12, 120}}, {30, {12, 130}}, {31, {12, 140}}, {40, {13, 80}},  {41, {13, 120}}};
  std::vector<std::string> events;
  for (int frame = 1; frame <= 90; ++frame) {
    const int32_t scale = frame < 30 ? 1 : 2;
    if (frame == 30) rig.camera.setFrameSize(1280, 720);
    std::vector<test::ObjectBuilder> objects = {objectAt(1, 300 * scale, 200 * scale)};
    if (const auto visitor = visitors.find(frame); visitor != visitors.end()) {
      const auto [id, x] = visitor->second;
      objects.push_back(objectAt(id, x * scale, 100 * scale));
    }
    for (const Bytes& event : payloadsOf(rig.frame(objects), VCD_StdEvent1Tag)) {
      events.push_back(std::to_string(frame) + ":" + std::to_string(event.at(7)));
    }
  }
  EXPECT_THAT(events, ElementsAre("1:2", "6:1", "11:1", "26:4", "29:1", "41:1", "51:3"));
  EXPECT_EQ(rig.stage().counters().valueOf(1), 4);
}

// A frame of another size shows the same scene in other pixels: whatever the rules measure in metres stays as it was.
// Two still objects 8 m apart form a group; another runs at 12.5 m/s; a third walks slowly enough to loiter. From frame
// 30 to 59 the camera sends twice as many pixels each way, or half as many.
TEST(StageConfiguration, ANewFrameSizeChangesNothingMeasuredInMetres) {
  constexpr std::string_view kScript = R"(
    GroupDetector #1 := { Radius(10) Time(0) Size(2) };
    Loitering #1 := { Radius(2) Time(2) };
    ObjectState #1 := DetectedGroup #1;
    ObjectState #2 := Velocity within(10, 20);
    ObjectState #3 := IsLoitering #1;
    external Event #1 := OnSet ObjectState #1;
    external Event #2 := OnClear ObjectState #1;
    external Event #3 := OnSet ObjectState #2;
    external Event #4 := OnClear ObjectState #2;
    external Event #5 := OnSet ObjectState #3;
    external Event #6 := OnClear ObjectState #3;)";
  struct Size {
    uint16_t width;
    uint16_t height;
  };
  const auto eventsAt = [&](Size base, double scale) {
    StageRig rig(kScript);
    std::vector<std::string> events;
    for (int frame = 1; frame <= 120; ++frame) {
      const double s = frame >= 30 && frame < 60 ? scale : 1;
      rig.camera.setFrameSize(static_cast<uint16_t>(base.width * s), static_cast<uint16_t>(base.height * s));
      // A 20 x 40 box around the point, in pixels of this frame.
      const auto at = [&](uint32_t id, double x, double y) {
        x *= base.width / 640.0;
        y *= base.height / 360.0;
        return test::ObjectBuilder(id).box(
            static_cast<int32_t>(std::lround((x - 10) * s)), static_cast<int32_t>(std::lround((y - 20) * s)),
            static_cast<int32_t>(std::lround((x + 10) * s)), static_cast<int32_t>(std::lround((y + 20) * s)));
      };
      // 5 px a frame at 10 px a metre and 25 frames a second; the motion is in 1/16 pixel.
      const auto runner = static_cast<int16_t>(std::lround(5 * 16 * s * base.width / 640.0));
      std::vector<test::ObjectBuilder> objects = {at(1, 300, 200), at(2, 380, 200),
                                                  at(3, 20 + 5.0 * frame, 300).motion(runner, 0, test::kFrameTicks),
                                                  at(4, 100 + frame / 3.0, 100)};
      for (const Bytes& event : payloadsOf(rig.frame(objects), VCD_StdEvent1Tag)) {
        events.push_back(std::to_string(frame) + ":" + std::to_string(event.at(7)));
      }
    }
    return events;
  };
  // The stage's own first size among them, which no frame of that size changes.
  for (const Size base : {Size{640, 360}, Size{176, 144}}) {
    const std::vector<std::string> unchanged = eventsAt(base, 1);
    ASSERT_FALSE(unchanged.empty()) << base.width;
    EXPECT_EQ(eventsAt(base, 2), unchanged) << base.width;
    EXPECT_EQ(eventsAt(base, 0.5), unchanged) << base.width;
  }
}

// A point that stays kept while the frame takes other sizes is judged where the camera saw it. Each line passes x = 401
// or 400 at the object's height, and a point on it counts with the left side.
TEST(StageConfiguration, ANewFrameSizeLeavesAKeptPointOnItsSideOfALine) {
  const struct {
    std::string line;
    int32_t onLine;
    int32_t y;
  } lines[] = {
      {"Line #1 := { Point(401, 0) Point(401, 360) ", 401, 100},
      {"Line #1 := { Point(401, 0) Point(401, 360) TriggerPoint(FootPoint) ", 401, 100},
      {"Line #1 := { Point(300, 0) Point(500, 360) ", 400, 180},
      // Tied to a position, which a camera that tells none leaves as it is.
      {"Line #1 := { Point(401, 0) Point(401, 360) PTZ(0, 0, 1) ", 401, 100},
      {"Line #1 := { Point(300, 0) Point(500, 360) PTZ(10, 20, 3) ", 400, 180},
  };
  for (const auto& [line, onLine, y] : lines) {
    for (const std::vector<Size>& sizes : kSizeChanges) {
      for (int32_t kept = onLine - 6; kept <= onLine + 6; ++kept) {
        for (const int32_t step : {-20, 20}) {
          StageRig rig(line + " };\nexternal Event #1 := CrossedLine #1;");
          rig.frame({objectAt(7, kept, y)});
          rig.frame({objectAt(7, kept, y)});
          test::Packets out;
          for (const auto& [width, height] : sizes) {
            rig.camera.setFrameSize(width, height);
            const bool isLast = &width == &sizes.back().first;
            out = rig.frame(isLast ? std::vector{objectAt(7, scaled(onLine + step, width, 640), scaled(y, height, 360))}
                                   : std::vector<test::ObjectBuilder>{});
          }
          const bool crosses = (kept <= onLine) == (step > 0);
          EXPECT_EQ(payloadsOf(out, VCD_StdEvent1Tag).size(), crosses ? 1 : 0)
              << line << sizes.back().first << " x " << sizes.back().second << " after " << sizes.size() << ": " << kept
              << " to " << onLine + step;
        }
      }
    }
  }
}

// The same for a route: each corridor spans y = 80 to 120 of 360, edges included. The kept point is at its start and
// the next one near its end, a step so shallow that from outside the corridor it covers too little of the route and
// from inside enough.
TEST(StageConfiguration, ANewFrameSizeLeavesAKeptPointOnItsSideOfARoutesCorridor) {
  const std::string oneSegment = "Route #1 := { Point(100, 100) Distance(20) Point(500, 100) Distance(20) ";
  const struct {
    std::string route;
    int32_t lift;  // from the test point up to the box's centre
  } routes[] = {
      {oneSegment, 0},
      {oneSegment + "TriggerPoint(FootPoint) ", 20},
      {oneSegment + "Direction(1) ", 0},
      {"Route #1 := { Point(100, 100) Distance(20) Point(250, 100) Distance(20) Point(500, 100) Distance(20) ", 0},
      {oneSegment + "PTZ(10, 20, 3) ", 0},
  };
  for (const auto& [route, lift] : routes) {
    for (const std::vector<Size>& sizes : kSizeChanges) {
      for (const int32_t edge : {80, 120}) {
        for (int32_t kept = edge - 6; kept <= edge + 6; ++kept) {
          StageRig rig(route + "MinPercentage(92) MaxGap(10) };\nexternal Event #1 := FollowedRoute #1;");
          rig.frame({objectAt(7, 104, kept - lift)});
          rig.frame({objectAt(7, 104, kept - lift)});
          const int32_t next = edge == 80 ? 88 : 112;
          test::Packets out;
          for (const auto& [width, height] : sizes) {
            rig.camera.setFrameSize(width, height);
            const bool isLast = &width == &sizes.back().first;
            out = rig.frame(isLast ? std::vector{objectAt(7, scaled(500, width, 640), scaled(next, height, 360) - lift)}
                                   : std::vector<test::ObjectBuilder>{});
          }
          const bool follows = kept >= 80 && kept <= 120;
          EXPECT_EQ(payloadsOf(out, VCD_StdEvent1Tag).size(), follows ? 1 : 0)
              << route << sizes.back().first << " x " << sizes.back().second << " after " << sizes.size() << ": "
              << kept << " to " << next;
        }
      }
    }
  }
}

TEST(StageConfiguration, AnswersQuestionsAboutItself) {
  StageRig rig(kGate);
  rig.frame({objectAt(7, 80, 100)});
  rig.frameWith([](test::StreamBuilder& frame) { frame.object(objectAt(7, 120, 100)).tag(255, hex("00080105")); });

  EXPECT_EQ(property(rig, 0, 1060), join(hex("00 02 0001 01 02"), bytesOf("Gate"), Bytes(60)));
  EXPECT_EQ(property(rig, 1), join(hex("01 01 00 0049 006e"), Bytes(60), hex("00000001")));
  EXPECT_EQ(property(rig, 2, 4), hex("00000002"));
  EXPECT_EQ(property(rig, 1).value().back(), 0);
  EXPECT_THAT(test::toHex(property(rig, 4).value()), HasSubstr(test::toHex(bytesOf("Gate"))));
  EXPECT_THAT(test::toHex(property(rig, 5).value()),
              StartsWith(test::toHex(bytesOf("\5\1Object in field")) + " 00 02"));
  EXPECT_EQ(property(rig, 6), join(test::kResolution, kGate, Bytes(1)));
  EXPECT_EQ(property(rig, 7), hex("0003 0002 0014 0015"));

  const std::pair<uint32_t, uint32_t> refused[] = {{0, 1059}, {1, 2027}, {3, 3}, {4, 8},
                                                   {5, 40},   {6, 40},   {7, 7}, {8, 99}};
  for (const auto& [id, room] : refused) EXPECT_EQ(property(rig, id, room), std::nullopt) << id;

  std::vector<char> status(1000);
  const int length = rig.stage().printStatus(status);
  EXPECT_EQ(length, strlen(status.data()));
  EXPECT_THAT(status.data(), HasSubstr("    algoType        Flow\n    denseFlow       FALSE\n"));
  status = std::vector<char>(40);
  EXPECT_EQ(rig.stage().printStatus(status), 39);
  EXPECT_STREQ(status.data(), "    neruxID        [8000112]\n    profil");
}

}  // namespace
