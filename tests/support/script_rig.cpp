/*
 * Runs rule scripts against a real world state and collects the events they raise. compile() sets
 * up an engine on the scene, run() feeds a frame to the world and then lets the engine evaluate
 * it, and inject() hands the engine a single event. Events of the scene wait in m_sceneEvents
 * until the engine has processed its states and counters; events of the engine pass through
 * m_output to takeRuleEvent(), which fills m_ruleEvents. run() and inject() both empty that list
 * first and return a reference to it.
 */
#include "tests/support/script_rig.h"

#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/packet/rtp_packet.h"

namespace test {

class ScriptRig::World final : public C_SingleEventCallback<C_VCDWorldState, ScriptRig> {
 public:
  // The span is only a view, so its bytes are copied. That happens before the world state judges
  // them, so a rejected blob is recorded too.
  bool configure(std::span<const uint8_t> blob) override {
    blobs.emplace_back(blob.begin(), blob.end());
    return C_VCDWorldState::configure(blob);
  }

  std::vector<Bytes> blobs;
};

ScriptRig::ScriptRig() : m_world(std::make_unique<World>()) {
  m_world->bind(*this, &ScriptRig::queueSceneEvent);
  m_world->initMaps(true, true, 0);
  m_output.bind(*this, &ScriptRig::takeRuleEvent);
  // Keeps run() from allocating for its results up to 1024 events.
  m_ruleEvents.reserve(1024);
  // Also makes the first engine; until here m_engine is null.
  clear();
}

// Defined here because deleting the World needs its full type, which the header only declares.
ScriptRig::~ScriptRig() = default;

// The new engine has no output until compile() connects it. The recorded blobs of the last script
// stay.
void ScriptRig::clear() {
  m_engine = std::make_unique<C_RuleEngine>();
  m_world->reset();
  m_world->clearConfiguration();
  m_world->setFrameSize(640, 360);
}

// Leaves the scene alone, so a script can use the definitions of an earlier one, while
// definitions() then holds the blobs of the later script only.
bool ScriptRig::compile(std::string_view script) {
  m_world->blobs.clear();
  m_engine = std::make_unique<C_RuleEngine>();
  m_engine->connect(m_output);
  return m_engine->Create(script, m_errorText, m_world.get());
}

const std::vector<C_EventVCA>& ScriptRig::run(const Packets& frame) {
  m_ruleEvents.clear();
  for (const Bytes& bytes : frame) {
    // Lives for one round of the loop, so its address must not be kept after processPacket()
    // returns.
    C_RTPPacket packet(bytes);
    m_world->processPacket(&packet);
  }
  // The order matters: the scene's events come last, so the engine receives them with the states
  // and counters of this frame already processed.
  m_engine->processStates();
  m_engine->processCounters();
  // The event is popped only after the engine is done with the reference to it. One that is queued
  // meanwhile is still delivered in this loop.
  for (; !m_sceneEvents.empty(); m_sceneEvents.pop()) m_engine->receive(*m_sceneEvents.front());
  return m_ruleEvents;
}

// Goes straight to the engine, past the queue, and does not process states or counters again.
const std::vector<C_EventVCA>& ScriptRig::inject(uint32_t eventId, uint32_t objectId, uint32_t subId) {
  m_ruleEvents.clear();
  C_EventVCA event(eventId, scene().getCurrentTime(), objectId, subId);
  m_engine->receive(event);
  return m_ruleEvents;
}

// Counters step for a counting event of any type, but only a C_EventVCA is copied into the
// results.
void ScriptRig::takeRuleEvent(C_Event& event) {
  if (event.isCounting()) m_world->stepCounters(event.instance());
  if (const auto* inScene = safeDowncast<C_EventVCA>(&event)) m_ruleEvents.push_back(*inScene);
}

const std::vector<Bytes>& ScriptRig::definitions() const { return m_world->blobs; }
C_VCDGeometryComponentIfc& ScriptRig::scene() { return *m_world; }
const I_VcaTypes& ScriptRig::presentFlags() const { return *m_world; }
uint32_t ScriptRig::simpleAlarms() const { return m_world->getActiveSimpleStates(); }
uint32_t ScriptRig::objectAlarms() const { return m_world->getActiveObjectStates(); }

// kEveryNode refers to these by number, such as Field #1 in InsideField #1, so a number changed
// here has to change there.
const std::string_view kEveryDefinition = R"(
Line #1 := { Point(320, 0) Point(320, 360) Direction(1) DebounceTime(0.5) TriggerPoint(FootPoint) };
Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) ObjectSet(BoundingBox) SetRelation(Covering) };
Route #1 := { Point(10, 10) Distance(20) Point(600, 300) Distance(30) MaxGap(10) MinPercentage(80) PTZ(10, 20, 3) };
Loitering #1 := { Radius(2.5) Time(10) };
GroupDetector #1 := { Radius(3) Time(2) Size(4) Mode(UseHistory) };
ColorHistogram #1 := { HSV(0, 100, 100) HSV(120, 100, 100, 3) Similarity(75) Outlier(10) };
FlowDetector #1 := { Direction(0, 90) Direction(180, 270) Velocity(2, *) Activity(*, 50) Field #1 };
FlowDetector #2 := { CounterFlow(30, 45) };
CrowdDensityEstimator #1 := { Activity(20, 80) CrowdDensityField #1 SmoothingTime(3) };
MotionDetector #1 := { Activity(5, *) Size(1, *) Field #1 };
BestFaceDetector #1 := { MinConfidence(40) MinScore(50) Size(1, *) Field #1 };
SoundDetector #1 := { Gunshot MinConfidence(60) Direction(0, 90) };
CategoryGroup #3 := { red(1) green(2) };
Attributes := { topColor(10) CategoryGroup #3 gender(11) { male(1) female(2) } };
AttributeDetector #1 := { topColor(red 7) gender(female) 12("AB 123") Samples(2) MinConfidence(50) Field #1 };
)";

// Needs kEveryDefinition compiled before it on the same scene. The comments inside are part of the
// string and reach the script compiler. Statements build on earlier ones, as Event #3 does on
// Event #2 and that on SimpleState #2.
const std::string_view kEveryNode = R"(
//@Task T:3 V:1 I:1 "Gate" {
external Event #1 := { CrossedLine #1 before(0, 5) EnteredField #1 or LeftField #1 where first.oid == second.oid };
//@}
ObjectState #1 := InsideField #1 and (IsLoitering #1 or DetectedGroup #1 || SimilarToColor #1(oid)) && !IsStationary;
external ObjectState #2 := ObjectState #1 or AttributeState #1 or HasColor or HasClass(Car Person) and HadClass(Bike)
    or HasSubclass(Truck, (1, 5)) or HasSubclass(Truck, Bus) or Direction within (-10, 10) with DebounceTime(1);
/* Counters, and what
 * the scene as a whole does. **/
Counter #1 := { Event #1 within (0, 99) Mode(Wraparound) Text("In") TopLeft(1, 2) RGB(1, 2, 3) TimeInterval(60) };
external Counter #2 := { Counter #1 + ObjectsInField #1 - (ObjectsInState #1 + 0x00FF) };
SimpleState #1 := DetectedFlow #1 or DetectedMotion #1 or DetectedSound #1 or EstimatedCrowdDensity #1 or FireDetected;
external SimpleState #2 := (SimpleState #1 or ObjectsOnScreen != 0) within (1, 3) with AggregationTime(2.5);
Event #2 := OnSet SimpleState #2 or OnClear ObjectState #2 or FollowedRoute #1 or DetectedAttribute #1 or BestFace #1;
Event #3 := { Appeared where not Event #2 within (*, 10) and Velocity + 1.5 within (2, *) and true };
Event #4 := { { Split where oid != oid2 } not before Disappeared };
)";

}  // namespace test
