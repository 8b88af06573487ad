/*
 * Compiles rule scripts through a ScriptRig and compares the binary records, the scene and the
 * task headers that come out with expected values. The fixture's compile() clears the rig,
 * compiles one script and rewinds a cursor; next() and its short wrappers then decode the records
 * one at a time, so a test has to ask for them in the order of the script's definitions. Later
 * tests go the other way: they write records and tasks back as script text, compile that text and
 * expect the same records or task block again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ruleengine/rule_engine/script/actions/definition_converters.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/records/record_text.h"
#include "ruleengine/vcd/task/script_writer.h"
#include "ruleengine/vcd/task/task_decoder.h"
#include "tests/support/script_rig.h"

namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;

class Definitions : public testing::Test {
 protected:
  // The ASSERT leaves this helper alone and not the calling test, so after a failed compile the
  // test runs on with the cursor where it was.
  void compile(std::string_view script) {
    // Starts from an empty rig. A test that wants to build on an earlier script calls
    // m_rig.compile() directly instead.
    m_rig.clear();
    ASSERT_TRUE(m_rig.compile(script)) << m_rig.errorText();
    m_next = 0;
  }

  // The record of the script's next definition.
  template <class Record>
  Record next(uint16_t tag, bool (*decode)(C_VCDBitReader&, Record&)) {
    C_VCAConfigDecoder decoder;
    // Advances the cursor with each call, whatever the checks below find; at() throws when the
    // script made fewer records than the test asks for.
    decoder.open(C_VCDBitReader(m_rig.definitions().at(m_next++)));
    EXPECT_EQ(decoder.getAlgorithmId(), 123u);
    EXPECT_EQ(decoder.getTag(), tag);
    C_VCDBitReader payload = decoder.getPayloadReader();
    Record record;
    EXPECT_TRUE(decode(payload, record));
    return record;
  }

  // Each wrapper ties a record's tag to the decoder of its payload. A call consumes one record, so
  // a wrapper called for the wrong kind fails on the tag, and calling one twice reads two records.
  auto line() { return next(20, decodeVCAConfigLineSettings); }
  auto field() { return next(2, decodeVCAConfigImageArea); }
  auto route() { return next(21, decodeVCAConfigTrackSettings); }
  auto flow() { return next(29, decodeVCAConfigFlowDetectorSettings); }
  auto crowd() { return next(33, decodeVCAConfigCrowdDensityEstimatorRuleEngineSettings); }
  auto motion() { return next(55, decodeVCAConfigMotionDetectorSettings); }
  auto bestFace() { return next(56, decodeVCAConfigBestFaceDetectorSettings); }
  auto attribute() { return next(30, decodeVCAConfigAttributeDetectorSettings); }
  auto counter() { return next(38, decodeVCAConfigCounterSettings); }

  test::ScriptRig m_rig;
  size_t m_next = 0;
};

// Flattens the points to x0, y0, x1, y1 and so on, and reads no further than pointCount, so unused
// places in the arrays do not matter.
template <class Geometry>
std::vector<int32_t> coordinatesOf(const Geometry& geometry) {
  std::vector<int32_t> coordinates;
  for (size_t i = 0; i < geometry.pointCount; ++i)
    coordinates.insert(coordinates.end(), {geometry.x[i], geometry.y[i]});
  return coordinates;
}

// Fits attributes that hold a group of categories. One that holds a text, such as attribute 12
// below, is read with getString() instead.
std::vector<uint16_t> categoriesOf(const C_VCDAttribute& attribute) {
  std::vector<uint16_t> ids;
  for (const auto& entry : attribute.getGroup()->m_categories) ids.push_back(entry.first);
  return ids;
}

TEST_F(Definitions, EveryKindBecomesItsRecord) {
  compile(test::kEveryDefinition);

  const auto gate = line();
  EXPECT_THAT(coordinatesOf(gate), ElementsAre(16384, 0, 16384, 32768));
  EXPECT_THAT(std::tie(gate.id, gate.direction, gate.debounceTicks, gate.options), FieldsAre(1, 1, 45000, 4));
  const auto left = field();
  EXPECT_THAT(coordinatesOf(left), ElementsAre(0, 0, 16384, 0, 16384, 32768, 0, 32768));
  EXPECT_THAT(std::tie(left.debounceTicks, left.options), FieldsAre(0, 3));
  const auto path = route();
  EXPECT_THAT(coordinatesOf(path), ElementsAre(512, 910, 30720, 27307));
  EXPECT_THAT(std::tie(path.distance[0], path.distance[1], path.maxGap, path.minPercentage),
              FieldsAre(1024, 1536, 10, 80));
  EXPECT_EQ(path.position, (PTZPosition{35000, 2000, 300}));

  EXPECT_THAT(next(10, decodeVCAConfigLoiteringSettings), FieldsAre(1, 900000, 250));
  EXPECT_THAT(next(44, decodeVCAConfigGroupSettings), FieldsAre(1, 180000, 300, 4, 1));
  std::array<uint8_t, 192> weights{};
  weights[15] = 63;
  weights[79] = 191;
  EXPECT_THAT(next(22, decodeVCAConfigHSVSettings), FieldsAre(1, 7500, 1000, weights));
  EXPECT_THAT(flow(), FieldsAre(1, 1, 32, 32, 160, 32, 2, 80, 0, 50, 0));
  EXPECT_THAT(flow(), FieldsAre(2, 0, 0, 32, 0, 0, 0, 80, 0, 100, 30));
  EXPECT_THAT(crowd(), FieldsAre(1, 1, 20, 80, 1, 270000));
  EXPECT_THAT(motion(), FieldsAre(1, 1, 5, 100, 256, 25600));
  EXPECT_THAT(bestFace(), FieldsAre(1, 1, 40, 16384, 256, 0));
  EXPECT_THAT(next(97, decodeVCAConfigAudioAiDetectorSettings), FieldsAre(1, 1, 8192, 8192, 60));

  const auto detector = attribute();
  // The attributes themselves are left open here, because they are compared one by one below.
  EXPECT_THAT(detector, FieldsAre(false, 1, 2, 127, 0, 0, 1, _));
  const AttributesById& wanted = detector.attributes.m_attributes;
  ASSERT_EQ(wanted.size(), 3u);
  EXPECT_THAT(categoriesOf(*wanted.at(10)), ElementsAre(1, 7));
  EXPECT_THAT(categoriesOf(*wanted.at(11)), ElementsAre(2));
  EXPECT_EQ(wanted.at(12)->getString(), "AB 123");
}

// Records hold coordinates in units of 1/32768 of the range. With Min(-1, -1) and Max(1, 3), x =
// 0.5 gives 1.5 / 2 * 32768 = 24576, and y = -2 gives -1 / 4 * 32768 = -8192: a point outside the
// range is kept and not clipped.
TEST_F(Definitions, AResolutionBlockSetsTheRangeOfPoints) {
  compile(
      "Resolution := { Min(-1, -1) Max(1, 3) };"
      "Route #1 := { Point(-1, 3) Distance(0.5) Point(0.5, -2) Distance(1) };");
  const auto path = route();
  EXPECT_THAT(coordinatesOf(path), ElementsAre(0, 32768, 24576, -8192));
  // A distance is measured against the width and not the height: 0.5 / 2 * 32768 = 8192.
  EXPECT_EQ(path.distance[0], 8192);

  // Max(0, 100) gives x no extent, and x = 640 then reaches the full 32768, while y = 100 reaches
  // it by the block's own limit.
  compile("Resolution := { Max(0, 100) }; Line #1 := { Point(0, 0) Point(640, 100) };");
  EXPECT_THAT(coordinatesOf(line()), ElementsAre(0, 0, 32768, 32768));
}

// Options are collected while a definition is parsed, so the empty definitions in between show
// that each one starts from its defaults again.
TEST_F(Definitions, OptionsAreLimitedAndDoNotLeakIntoTheNextDefinition) {
  compile(R"(
    FlowDetector #1 := { Direction(-290, 110) Velocity(1, 500) Activity(-5, 150) };
    FlowDetector #2 := { };
    FlowDetector #3 := { CounterFlow(1024, 10) };
    BestFaceDetector #1 := { MinConfidence(150) MinScore(200) };
    SimpleState #1 := true with DebounceTime(1) AggregationTime(2);
    CrowdDensityEstimator #1 := { };
    CrowdDensityEstimator #2 := { DebounceTime(120) };
    AttributeDetector #1 := { not 1(1) MinConfidence(100) Similarity(1) DebounceTime(2) };
    AttributeDetector #2 := { 2(2) MinConfidence(*) };
  )");
  // The angles count 256 units to the circle. Direction(-290, 110) has its middle at -90 degrees,
  // that is 270 or 192 units, and its width of 400 degrees is cut to a full circle, 128 units to
  // either side. Velocity ends at 80 instead of 500, and Activity(-5, 150) becomes 0 to 100.
  EXPECT_THAT(flow(), FieldsAre(1, 0, 192, 128, 0, 0, 1, 80, 0, 100, 0));
  EXPECT_THAT(flow(), FieldsAre(2, 0, 0, 128, 0, 0, 0, 80, 0, 100, 0));
  EXPECT_EQ(flow().autoDirection, 1024);
  EXPECT_THAT(bestFace(), FieldsAre(1, 0, 100, 32768, 0, 25600));
  // The state before it set a debounce time of 1 s, which must not show up here. The next
  // estimator's 120 s become 120 * 90000 = 10800000 ticks.
  EXPECT_THAT(crowd(), FieldsAre(1, 0, 0, 100, 0, 0));
  EXPECT_THAT(crowd(), FieldsAre(2, 0, 0, 100, 0, 10800000));
  // "not" sets the first field, MinConfidence(100) becomes 255, Similarity(1) becomes 100
  // hundredths, and 2 s are 180000 ticks.
  EXPECT_THAT(attribute(), FieldsAre(true, 1, 0, 255, 100, 180000, 0, _));
  const auto second = attribute();
  // Neither the negation, the similarity nor the time of detector 1 is left over, and
  // MinConfidence(*) stands for 0.
  EXPECT_THAT(second, FieldsAre(false, 2, 0, 0, 0, 0, 0, _));
  EXPECT_EQ(second.attributes.m_attributes.size(), 1u);
  // The angle is in radians with 65536 units to the circle, and a negative one wraps around: 65536
  // * (1 - 1 / (2 * pi)) is 55105.6, cut to 55105.
  EXPECT_EQ(angleToCircleUnits(-1), 55105);
}

// Attribute b refers to group 1 after a has referred to group 1024. The name "high" from group
// 1024 must still resolve to its category 2 afterwards.
TEST_F(Definitions, ALowerGroupReferenceKeepsTheHigherGroups) {
  compile(R"(
    CategoryGroup #1 := { low(1) }; CategoryGroup #1024 := { high(2) };
    Attributes := { a(1) CategoryGroup #1024 b(2) CategoryGroup #1 };
    AttributeDetector #1 := { 1(high) };
  )");
  EXPECT_THAT(categoriesOf(*attribute().attributes.m_attributes.at(1)), ElementsAre(2));
}

TEST_F(Definitions, CountersCarryTheirEventLimitsAndACutText) {
  compile("Event #5 := Split; external Counter #2 := { Event #5 within (3, 9) Mode(Wraparound) Text(\"" +
          std::string(100, 'x') + "\") }; Counter #3 := { 1 };");
  const auto counting = counter();
  // The low half of 0x20005 is the number of the counted event, 5.
  EXPECT_THAT(counting, FieldsAre(2, 0x20005, 3, 9, 1, 1, _, _, _));
  // The name has 64 bytes including its terminator, so 63 of the 100 characters remain.
  EXPECT_EQ(std::string(counting.name.data(), 64), std::string(63, 'x') + '\0');
  // A counter without an event has 0 in its place, and without "within" its limits are 0 and
  // UINT32_MAX.
  EXPECT_THAT(counter(), FieldsAre(3, 0, 0, UINT32_MAX, 0, 0, std::array<char, 64>{}, _, _));
}

TEST_F(Definitions, AScriptMayUseOrReplaceAColourDetectorOfTheConfiguration) {
  const std::string histogram = "ColorHistogram #2 := { HSV(0, 0, 0) };";
  compile(histogram);
  // Compiles without clearing the rig, so detector 2 of the script before is still known, while 3
  // never existed. Defining 2 again in a new script replaces it and is no redefinition.
  EXPECT_TRUE(m_rig.compile("ObjectState #1 := SimilarToColor #2;"));
  EXPECT_FALSE(m_rig.compile("ObjectState #1 := SimilarToColor #3;"));
  EXPECT_TRUE(m_rig.compile(histogram));
}

// A definition that nothing evaluates asks for no data, as the first case shows, whereas the same
// state declared external does.
TEST_F(Definitions, TheSceneLearnsWhichDataTheScriptNeeds) {
  using enum VcaType;
  const std::pair<const char*, std::vector<VcaType>> cases[] = {
      {"SimpleState #1 := true; Field #1 := { Point(0, 0) Point(9, 0) Point(0, 9) };", {}},
      {"external SimpleState #1 := true;", {Qen, Flow, Motion}},
      {"Event #1 := BestFace; CrowdDensityEstimator #1 := { };", {Qen, CrowdData, FaceData}},
      {"SoundDetector #1 := { Gunshot };", {Qen, SoundData, ClassData}},
      {"ObjectState #1 := ObjectWidth == RelativeVelocity;", {AreaData, VelocityData}},
      {"ObjectState #1 := HadFace or HasSubclass(Car, 1);", {Qen, HeadData, ClassData, SubClassData}},
      {"Loitering #1 := { Radius(1) Time(1) }; AttributeDetector #1 := { 1(1) };",
       {Qen, GlobalPosData, AttributeListData}},
  };
  for (const auto& [script, expected] : cases) {
    compile(script);
    // Collected in the order of the enum, so the expected lists have to keep that order too.
    std::vector<VcaType> present;
    for (size_t i = 0; i < kVcaTypeCount; ++i) {
      if (m_rig.presentFlags().isPresent(static_cast<VcaType>(i))) present.push_back(static_cast<VcaType>(i));
    }
    EXPECT_EQ(present, expected) << script;
  }
}

// All extents are powers of two, so that the way through the text loses nothing. Point(16, 0) is
// stored as 48 / 64 * 32768 = 24576 and 16384; in the second resolution, 256 wide and high, it is
// written as (292, 0) and compiles to the same numbers.
TEST_F(Definitions, WrittenGeometryCompilesToTheSameRecords) {
  compile(R"(Resolution := { Min(-32, -64) Max(32, 64) };
    Field #1 := { Point(-32, -64) Point(16, 0) Point(0, 32) DebounceTime(0.5) ObjectSet(BoundingBox) SetRelation(Covering) };
    Line #2 := { Point(-8, 8) Point(8, 64) Direction(2) DebounceTime(1) TriggerPoint(FootPoint) };
    Route #3 := { Point(-4, 0) Distance(2) Point(4, 16) Distance(8) Direction(1) MinPercentage(80) MaxGap(10)
                  TriggerPoint(FootPoint) };)");
  // The records and the decoded figures are taken before the next compile() replaces what the rig
  // holds.
  const std::vector<test::Bytes> records = m_rig.definitions();
  const auto area = field();
  const auto gate = line();
  const auto path = route();

  const std::string resolutionText = "Resolution := { Min(100, -128) Max(356, 128) };";
  const ScriptResolution resolution{{100, -128}, {356, 128}};
  std::string script = resolutionText;
  std::array<char, 512> text{};
  // The figures are written in the order of the first script, because the comparison covers the
  // whole list of records.
  ASSERT_GT(writeFieldDefinition(area, text, resolution), 0);
  script += text.data();
  ASSERT_GT(writeLineDefinition(gate, text, resolution), 0);
  script += text.data();
  ASSERT_GT(writeRouteDefinition(path, text, resolution), 0);
  script += text.data();
  compile(script);
  EXPECT_EQ(m_rig.definitions(), records) << script;

  // The same through the text that a display prints of its records.
  const CoordinateRange range{
      .x0 = 100, .y0 = -128, .x1 = 356, .y1 = 128, .width = 640, .height = 360, .unitsX = 32768, .unitsY = 32768};
  script = resolutionText;
  for (const VCAConfigRecord& record : {VCAConfigRecord{.type = 2, .number = 1, .section = area},
                                        VCAConfigRecord{.type = 20, .number = 2, .section = gate},
                                        VCAConfigRecord{.type = 21, .number = 3, .section = path}}) {
    ASSERT_GT(dumpVCAConfigRecord(record, text, range), 0);
    script += text.data();
  }
  compile(script);
  EXPECT_EQ(m_rig.definitions(), records) << script;
}

TEST_F(Definitions, WrittenTasksCompileAndDecodeBack) {
  const std::string figures = R"(Field #3 := { Point(0, 0) Point(99, 0) Point(99, 99) };
    Line #3 := { Point(0, 0) Point(9, 9) };
    Route #5 := { Point(0, 0) Distance(5) Point(99, 99) Distance(5) };
)";
  // Stands for a task that names no figure, which the field, flow and motion tasks are tested with
  // as well.
  constexpr uint16_t kNone = C_VCATaskInfo::kNoOption;
  const std::pair<TaskType, uint16_t> cases[] = {{TaskType::InField, 3},         {TaskType::InField, kNone},
                                                 {TaskType::LineCrossing, 3},    {TaskType::Route, 5},
                                                 {TaskType::FlowDetection, 3},   {TaskType::FlowDetection, kNone},
                                                 {TaskType::MotionDetection, 3}, {TaskType::MotionDetection, kNone}};
  for (const auto& [type, figure] : cases) {
    C_VCATaskInfo task;
    task.taskType = type;
    task.instanceId = 12;
    task.optionId = figure;
    task.flags = C_VCATaskInfo::kPlainForm;
    task.setName("Watch");
    task.appendSize(128, 5120);
    task.appendActivity(5, 90);
    task.appendDirection(300, 380);
    std::array<char, 512> block{};
    ASSERT_GT(writeTaskBlock(task, block), 0);
    SCOPED_TRACE(block.data());

    compile(figures + block.data());
    EXPECT_EQ(m_rig.scene().getTaskRecord(12)->nameText(), "Watch");

    // Every route's option line names route 3, so that is what comes back.
    C_VCATaskInfo expected = task;
    if (type == TaskType::Route) expected.optionId = 3;
    C_VCATaskInfo decoded;
    std::array<char, 512> again{};
    std::array<char, 512> wanted{};
    // Both tasks are written out again and compared as text, which leaves aside whatever a block
    // of this type does not carry.
    ASSERT_EQ(decodeTask(decoded, block.data()), 0);
    EXPECT_EQ(decoded.optionId, expected.optionId);
    writeTaskBlock(decoded, again);
    writeTaskBlock(expected, wanted);
    EXPECT_STREQ(again.data(), wanted.data());
  }
}

TEST_F(Definitions, ATaskHeadersNumbersAreDecimalForTheCompilerAndTheDecoder) {
  const std::string script =
      "Line #1 := { Point(0, 0) Point(9, 9) };\n//@Task T:02 V:0 I:010 \"Gate\" {\n//[1.a=s1:1;]\n"
      "external Event #10 := CrossedLine #1;\n//@}\n";
  compile(script);
  const TaskRecord* task = m_rig.scene().getTaskRecord(10);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->nameText(), "Gate");
  EXPECT_EQ(m_rig.scene().getTaskType(10), 2u);
  // Read as octal, 010 would be 8, so task 8 has to stay without a name.
  EXPECT_EQ(m_rig.scene().getTaskRecord(8)->nameText(), "");

  C_VCATaskInfo decoded;
  // The decoder is given the text from the header on, without the line definition before it.
  ASSERT_EQ(decodeTask(decoded, script.c_str() + script.find("//@Task")), 0);
  EXPECT_EQ(decoded.instanceId, 10);
  EXPECT_EQ(decoded.taskType, TaskType::LineCrossing);
}

}  // namespace
