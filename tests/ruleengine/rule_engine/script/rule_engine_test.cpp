/*
 * Checks the rule engine from script text to raised events. Each fixture test compiles a script
 * with the rig it inherits, then moves the clock with frames or injects single events, and
 * compares the events that come back as "statement/object" texts. Scene, engine and rules are
 * shared within one test, so the order of frames and injections matters: an event takes its time
 * from the latest frame, and counters are read after a further frame. Other tests hold the engine
 * to its memory plan, with pools filled to the last byte and no allocation while running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ruleengine/rule_engine/rules/rule_network.h"
#include "ruleengine/rule_engine/script/parser_action.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/script_rig.h"

namespace {

using test::ObjectBuilder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Stream time runs in ticks, 90000 to the second, while scripts give their times in seconds.
constexpr uint32_t kSecond = 90000;
constexpr uint32_t kSplit = makeEventId(VCAEventType::Split);
constexpr uint32_t kMerged = makeEventId(VCAEventType::Merged);

// The definitions must come first, as the nodes refer to them.
const std::string kEverything = std::string(test::kEveryDefinition).append(test::kEveryNode);

// The box is 20 wide and 60 high: x = 10 covers 10 to 30, and x = 500 lies right of a field that
// ends at 320.
ObjectBuilder at(uint32_t id, int32_t x) { return ObjectBuilder(id).box(x, 100, x + 20, 160); }

// "3/7" for the event of statement 3 and object 7.
std::vector<std::string> fired(const std::vector<C_EventVCA>& events) {
  std::vector<std::string> names;
  for (const C_EventVCA& event : events) {
    EXPECT_EQ(event.eventType(), VCAEventType::Event);
    names.push_back(std::to_string(event.instance()) + "/" + std::to_string(event.m_objectId));
  }
  return names;
}

class RuleEngine : public testing::Test, protected test::ScriptRig {};

TEST_F(RuleEngine, TakesOneScriptWhichMayBeEmptyAndNeedNotBeTerminated) {
  EXPECT_FALSE(C_RuleEngine().Create("", {}, nullptr));
  EXPECT_FALSE(C_RuleEngine().Create("Event", {}, &scene()));
  EXPECT_TRUE(compile({}));
  EXPECT_THAT(inject(kSplit), IsEmpty());
  // An engine takes a script once; even an empty second one is refused.
  EXPECT_FALSE(engine().Create("", {}, &scene()));

  // These bytes stop at the semicolon with no zero after it, so the parser has to go by the
  // length, and the scene must add the terminator that the comparison below needs.
  const test::Bytes script = test::bytesOf("Event #1 := Split;");
  EXPECT_TRUE(compile({reinterpret_cast<const char*>(script.data()), script.size()}));
  EXPECT_STREQ(scene().getScript(), "Event #1 := Split;");
}

TEST_F(RuleEngine, EveryKindOfNodeFillsThePoolsExactly) {
  CompiledScript script;
  const auto parser = C_ParserActionRE::create(256, scene(), script);
  ASSERT_EQ(parser->parse(kEverything), ParseResult::Accepted);
  ASSERT_STREQ(parser->context.errorText(), "");
  // The first parse only measures; building starts here, and the same text must be parsed again to
  // fill the pool. Bytes left over would mean that the two passes disagree on a node's size.
  ASSERT_TRUE(parser->context.beginBuilding());
  ASSERT_EQ(parser->parse(kEverything), ParseResult::Accepted);
  EXPECT_EQ(script.pool.value().bytesLeft(), 0u);
  EXPECT_EQ(script.findState(makeEventId(VCAEventType::SimpleState, 2)), script.states.at(3));

  C_RuleNetwork rules(engine());
  ASSERT_TRUE(rules.generateRules(parser->events.roots()));
  EXPECT_EQ(rules.ruleCount(), 16u);
  EXPECT_EQ(rules.poolBytesLeft(), 0u);
}

TEST_F(RuleEngine, RunningAllocatesNothing) {
  ASSERT_TRUE(compile(kEverything)) << errorText();
  std::vector<test::Packets> frames;
  // A frame comes every tenth of a second. An object crosses from x = 10 to 590 in 30 frames and
  // then gives way to a new id, so objects also appear and vanish during the measurement.
  for (uint32_t i = 0; i < 100; ++i) frames.push_back(stream.frame(i * 9000, {at(1 + i / 30, 10 + i % 30 * 20)}));
  // The first frame is run before counting starts, so what it allocates is not held against the
  // engine.
  run(frames[0]);

  size_t events = 0;
  const test::AllocationCounter allocations;
  for (const test::Packets& packets : std::span(frames).subspan(1)) events += run(packets).size();
  EXPECT_EQ(allocations.count(), 0u);
  // Without events the count of zero would prove little.
  EXPECT_GT(events, 0u);
}

TEST_F(RuleEngine, AnOrFiresOncePerEventWhateverBucketsItsInputsFallInto) {
  for (uint32_t a = 0; a < C_RuleNetwork::kBucketCount; ++a) {
    for (uint32_t b = 0; b < C_RuleNetwork::kBucketCount; ++b) {
      ASSERT_TRUE(
          compile("Event #1 := BestFace #" + std::to_string(a) + " or BestFace #" + std::to_string(16 + b) + ";"));
      for (uint32_t number = 0; number < 32; ++number) {
        // Exactly one event for either input and none for the rest: with a = 3 and b = 5, numbers
        // 3 and 21 fire once and the other thirty stay silent.
        ASSERT_EQ(inject(makeEventId(VCAEventType::BestFace, number)).size(), number == a || number == 16 + b);
      }
    }
  }
}

// An event that reaches an "or" by two ways is raised once for each, and counted so; one way named twice is one way.
TEST_F(RuleEngine, AnOrRaisesOneEventForEachWayByWhichAnEventReachesIt) {
  ASSERT_TRUE(
      compile("Event #1 := Split; Event #2 := Split; external Event #3 := Event #1 or Event #2;"
              "external Event #4 := Split or Split; external Counter #1 := { Event #3 };"));
  frame(0);
  ASSERT_THAT(fired(inject(kSplit, 7)), UnorderedElementsAre("1/7", "2/7", "3/7", "3/7", "4/7"));
  frame(kSecond);
  EXPECT_EQ(scene().getCounterValue(1), 2u);
}

TEST_F(RuleEngine, LaterStatementsAreAskedFirstAndAChainRunsToItsEnd) {
  ASSERT_TRUE(
      compile("external Event #1 := Split; Event #2 := Split; external Event #3 := Event #2;"
              "Counter #1 := { Event #2 };"));
  const auto& events = inject(kSplit, 7);
  // Statement 2 comes later than 1 and so goes first, and its follower 3 is raised before 1 gets
  // its turn. Statement 2 is not external; it is reported because a counter uses it.
  ASSERT_THAT(fired(events), ElementsAre("2/7", "3/7", "1/7"));
  EXPECT_EQ(events[0].flags(), EventFlag::Counting);
  EXPECT_EQ(events[1].flags(), EventFlag::External);
  EXPECT_EQ(events[2].flags(), EventFlag::External);
}

TEST_F(RuleEngine, BeforeBlocksMatchInsideTheirWindowAcrossAClockWrap) {
  ASSERT_TRUE(
      compile("Event #1 := { Split before(1, 3) Merged where first.oid == second.oid };"
              "Event #2 := { Split not before(1, 3) Merged };"
              "Event #3 := { Split before Merged };"));
  // Unsigned arithmetic puts the start two seconds before the clock wraps to zero, so three
  // seconds later the time reads kSecond.
  const uint32_t start = -2 * kSecond;
  frame(start);
  EXPECT_THAT(fired(inject(kMerged, 7)), ElementsAre("2/7"));
  EXPECT_THAT(inject(kSplit, 7), IsEmpty());
  EXPECT_THAT(inject(kSplit, 8), IsEmpty());

  frame(start + kSecond - 1);
  // One tick short of a second the splits are too recent for the window: the unlimited block
  // matches, and the negated one still finds nothing.
  EXPECT_THAT(fired(inject(kMerged, 7)), ElementsAre("3/7", "2/7"));
  frame(start + 3 * kSecond);
  // The upper limit is inclusive. Object 9 never split, but only the first statement compares
  // objects, so the splits of 7 and 8 satisfy the third and silence the second.
  EXPECT_THAT(fired(inject(kMerged, 9)), ElementsAre("3/9"));
  const auto& events = inject(kMerged, 7, 5);
  ASSERT_THAT(fired(events), ElementsAre("3/7", "1/7"));
  // The combined event carries the time of its first part, but the frame time and sub id of the
  // second.
  EXPECT_EQ(events[1].eventTime(), start);
  EXPECT_EQ(events[1].frameTime(), kSecond);
  EXPECT_EQ(events[1].m_subId, 5u);

  frame(start + 3 * kSecond + 1);
  EXPECT_THAT(fired(inject(kMerged, 7)), ElementsAre("3/7", "2/7"));
  engine().resetRules();
  // The reset has forgotten the splits, or statement 3 would fire as well.
  EXPECT_THAT(fired(inject(kMerged, 7)), ElementsAre("2/7"));
}

TEST_F(RuleEngine, ABeforeBlockRemembersTheLatest232EventsForUpTo13Hours) {
  ASSERT_TRUE(compile("Event #1 := { Split before(0, *) Merged where first.oid == second.oid };"));
  frame(0);
  for (uint32_t id = 1; id <= 1000; ++id) inject(kSplit, id);
  frame(46800 * kSecond);
  // Of 1000 splits the last 232 remain, ids 769 to 1000, so 768 is the newest one forgotten.
  EXPECT_THAT(inject(kMerged, 768), IsEmpty());
  EXPECT_THAT(fired(inject(kMerged, 769)), ElementsAre("1/769"));
  // 13 hours are 46800 seconds, or 4212000000 ticks, which still fits 32 bits. One tick more and
  // even the newest split is too old.
  frame(46800 * kSecond + 1);
  EXPECT_THAT(inject(kMerged, 1000), IsEmpty());
}

TEST_F(RuleEngine, StatesEdgesAndCountersFollowTheObjects) {
  ASSERT_TRUE(compile(R"(
    Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) };
    //@Task T:4 V:1 I:2 "Yard" {
    external ObjectState #2 := InsideField #1 with DebounceTime(1);
    //@}
    SimpleState #1 := ObjectsInState #2 == 2;
    Event #1 := OnSet ObjectState #2;
    Event #2 := OnClear ObjectState #2;
    Event #3 := OnChange SimpleState #1;
    Event #4 := OnClear SimpleState #1;
    Counter #1 := { Event #1 };
    Counter #2 := { ObjectsOnScreen - ObjectsInField #1 + 10 };
    Counter #3 := { 1.5 };
  )")) << errorText();
  EXPECT_THAT(*scene().getTaskRecord(2), testing::FieldsAre(testing::_, 4, TaskRecord::kExternalState));
  EXPECT_EQ(scene().getTaskRecord(2)->nameText(), "Yard");

  EXPECT_THAT(frame(1 * kSecond, {at(7, 10), at(8, 500)}), IsEmpty());
  // Object 7 has now been inside for the debounce time of one second; object 8 has only just
  // entered.
  EXPECT_THAT(fired(frame(2 * kSecond, {at(7, 10), at(8, 50)})), ElementsAre("1/7"));
  // With object 8 the number in the state reaches two. The simple state belongs to no object,
  // hence the 0.
  EXPECT_THAT(fired(frame(3 * kSecond, {at(7, 10), at(8, 50)})), ElementsAre("1/8", "3/0"));
  EXPECT_EQ(objectAlarms(), 0b10u);
  EXPECT_EQ(simpleAlarms(), 0u);
  // Leaving takes effect at once, without the debounce time that entering needs.
  EXPECT_THAT(fired(frame(4 * kSecond, {at(7, 500), at(8, 50)})), UnorderedElementsAre("2/7", "3/0", "4/0"));
  EXPECT_EQ(scene().getCounterValue(1), 2u);
  // Two on screen, less one in the field, plus 10. The fractional counter below reads 0, neither 1
  // nor 2.
  EXPECT_EQ(scene().getCounterValue(2), 11u);
  EXPECT_EQ(scene().getCounterValue(3), 0u);

  // An object that misses a frame keeps its state.
  EXPECT_THAT(frame(5 * kSecond, {at(7, 500)}), IsEmpty());
}

TEST_F(RuleEngine, ANegativeLimitOfACounterIsZero) {
  ASSERT_TRUE(
      compile("Event #1 := Split; Counter #1 := { Event #1 within (-1, 2) };"
              "Counter #2 := { Event #1 within (-5, -1.5) };"));
  frame(kSecond);
  for (int i = 0; i < 4; ++i) inject(kSplit, 7);
  frame(2 * kSecond);
  // The limits become 0 and 2, so four events stop at 2. In the other counter both limits become
  // 0, which holds it there.
  EXPECT_EQ(scene().getCounterValue(1), 2u);
  EXPECT_EQ(scene().getCounterValue(2), 0u);
}

TEST_F(RuleEngine, ASimilarityOfTextsLetsThatManyCharactersDiffer) {
  ASSERT_TRUE(compile("AttributeDetector #1 := { 12(\"AB123\") Similarity(0.02) }; Event #1 := DetectedAttribute #1;"))
      << errorText();
  const auto plate = [](uint32_t objectId, uint32_t time, std::string_view text) {
    auto attribute = std::make_shared<C_VCDStringAttribute>();
    attribute->setString(text);
    attribute->setFlag(255);
    const C_VCDAttributeList list = {{{12, attribute}}, time, objectId};
    return test::writtenBy([&](C_VCDBitWriter& writer) { encodeVCDAttributeList(writer, list); });
  };
  // One changed character (AB124) still matches at 0.02, while two (A8124) do not.
  const std::pair<std::string_view, bool> cases[] = {
      {"AB123", true}, {"AB124", true}, {"A8124", false}, {"XY999", false}};
  for (uint32_t id = 1; const auto& [text, reported] : cases) {
    // Each case has its own object and its own second, so no earlier plate can affect the result.
    const uint32_t time = id * kSecond;
    stream.beginFrame(time).object(at(id, 10)).tag(VCD_AttributeListTag, plate(id, time, text));
    const std::vector<std::string> expected =
        reported ? std::vector{"1/" + std::to_string(id)} : std::vector<std::string>{};
    EXPECT_EQ(fired(run(stream.endFrame())), expected) << text;
    ++id;
  }
}

}  // namespace
