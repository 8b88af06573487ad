/*
 * Drives one long-lived rule engine stage through the steps that an input spells out and aborts
 * when a result breaks a rule. run() splits the input into records, and take() carries out each
 * one, with the first byte as the step and the rest as its data. Since the stage outlives the
 * input, run() ends by resetting it, counting its free packets, enabling it and, if needed,
 * loading kEveryDetector again. seeds() writes its inputs in the same record format.
 */
#include <cstdlib>
#include <utility>

#include "fuzz/fuzz_target.h"
#include "host/packet_file/packet_file.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/ptz/homo_transform.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"
#include "tests/support/config_samples.h"
#include "tests/support/stage_rig.h"
#include "tests/support/stream_samples.h"

// The input is a packet file. The first byte of each record says what the stage gets with the rest.
namespace {

using test::Bytes;

// Inputs store the step as a byte that is taken modulo Count: with nine steps, 12 means 3, which
// is Property. Adding or reordering steps changes the meaning of existing inputs, and Count must
// stay last.
enum class Step : uint8_t { Packet, Blob, Script, Property, Reset, Toggle, Subscribe, ClearMarks, Status, Count };

// Setup starts with this script, run() returns to it after a Blob or Script step, and two seeds
// send it through those steps.
constexpr std::string_view kEveryDetector = R"(
//@Task T:2 V:0 I:1 "Gate" {
Line #1 := { Point(100, 0) Point(100, 360) PTZ(10, 20, 1) };
external Event #1 := CrossedLine #1;
//@}
Field #1 := { Point(0, 0) Point(320, 0) Point(320, 360) Point(0, 360) DebounceTime(0.04) PTZ(10, 20, 1) };
Field #2 := { Point(50, 50) Point(600, 80) Point(300, 300) ObjectSet(BoundingBox) };
Field #3 := { Point(0, 0) Point(640, 0) Point(640, 300) Point(0, 300) ObjectSet(BoundingBox) SetRelation(Covering) };
Route #1 := { Point(60, 100) Distance(30) Point(200, 120) Distance(30) Point(400, 90) Distance(30) PTZ(10, 20, 1) };
Loitering #1 := { Radius(2) Time(0.1) };
GroupDetector #1 := { Radius(10) Time(0) Size(2) };
BestFaceDetector #1 := { MinConfidence(10) Field #1 };
MotionDetector #1 := { Activity(10, *) Size(1, 60) Field #2 };
FlowDetector #1 := { Direction(-20, 20) Field #1 };
FlowDetector #2 := { CounterFlow(1, 45) };
CrowdDensityEstimator #1 := { Activity(10, 100) CrowdDensityField #1 SmoothingTime(3) };
CrowdDensityEstimator #2 := { Activity(40, 100) CrowdDensityField #1 DebounceTime(0.04) };
SoundDetector #1 := { T3Siren MinConfidence(50) };
ColorHistogram #1 := { HSV(0, 100, 100) HSV(120, 50, 50) Similarity(50) Outlier(10) };
Attributes := { hat(3) { cap(1) helmet(2) } };
AttributeDetector #1 := { hat(helmet) Field #2 };
AttributeDetector #2 := { 12("AB 123") Similarity(0.03) };
external Event #2 := { EnteredField #1 or Appeared before(0, 5) FollowedRoute #1 where first.oid == second.oid };
external Event #3 := BestFace #1 or DetectedAttribute #1 or Disappeared;
external ObjectState #4 := IsLoitering #1 or DetectedGroup #1 or SimilarToColor #1 or InsideField #2;
ObjectState #5 := Velocity within(1, *) or ObjectSize within(1, 2) or Direction within(0, 90) or AspectRatio within(3, 4);
external SimpleState #6 := DetectedMotion #1 or DetectedFlow #1 or DetectedFlow #2 or DetectedSound #1;
external SimpleState #7 := EstimatedCrowdDensity #1 or Event #1 within(0, 1) or FireDetected;
external Event #8 := OnChange ObjectState #5 or DetectedAttribute #2;
ObjectState #9 := HasClass(Car Person) or HadClass(Bike) or HasSubclass(Truck, Bus) or AttributeState #2;
ObjectState #10 := ObjectWidth + ObjectHeight + RelativeObjectSize + Certainty within(1, 2) with DebounceTime(0.04);
ObjectState #11 := ObjectState #9 and InsideField #3;
SimpleState #12 := ObjectsInState #11 == 1 or EstimatedCrowdDensity #2 with AggregationTime(0.1);
external Counter #1 := { Event #1 within(0, 3) Mode(Wraparound) };
external Counter #2 := { ObjectsInField #1 + Counter #1 };
)";

void require(bool condition) {
  if (!condition) std::abort();
}

const Bytes kEveryEvent =
    test::hex("0001 ffffffff 0002 ffffffff 0003 ffffffff 0007 ffffffff 0008 ffffffff 0009 ffffffff");

// Keeps every other event for a while.
class Subscriber : public I_EventReceiver_EE {
 public:
  explicit Subscriber(bool keeps = true) : m_keeps(keeps) {}

  bool receive(I_Event_EE& event) override {
    // The first, third and fifth event are kept, the second and fourth refused. Returning true
    // goes with holding on to the event, and keeping a new one releases the one before, so at most
    // one is held. An instance that keeps nothing refuses each event and leaves the count at 0.
    if (!m_keeps || ++m_count % 2 == 0) return false;
    if (I_Event_EE* old = std::exchange(m_kept, &event)) old->release();
    return true;
  }

 private:
  bool m_keeps;
  uint32_t m_count = 0;
  I_Event_EE* m_kept = nullptr;
};

// The order of the members matters, as they are constructed from top to bottom: the events need
// the rig, and the subscriber id needs the events and the subscriber. The transform and both
// subscribers are registered by address, so they stand before the rig and are destroyed after it.
struct Setup {
  Setup() {
    rig.stage().setDetectorParameter(&transform);
    events.subscribeToEventEngine(&onlooker, SubscriberKind::NotQueuing);
  }

  HomoTransform transform;
  Subscriber subscriber;
  Subscriber onlooker{/*keeps=*/false};
  test::StageRig rig{kEveryDetector};
  I_Subscription_EE& events = *rig.stage().subscription();
  uint32_t subscriberId = events.subscribeToEventEngine(&subscriber, SubscriberKind::Queuing);
};

// An empty result is fine. Otherwise each packet needs a readable RTP header, and the last one
// must carry the marker.
void checkOutput(const test::Packets& sent) {
  for (const Bytes& packet : sent) require(readVCDRtpHeader(packet).has_value());
  require(sent.empty() || readVCDRtpHeader(sent.back())->marker);
}

void take(Setup& setup, Step step, Bytes bytes) {
  test::StageRig& rig = setup.rig;
  C_VCDRuleEngineWrapper& stage = rig.stage();
  switch (step) {
    case Step::Packet: checkOutput(rig.feed({bytes})); break;
    case Step::Blob: stage.setConfiguration(bytes); break;
    case Step::Script:
      // The record holds bare script text. The four leading bytes, the element and the blob are
      // added here, so that an input need not get the framing right to reach the script.
      bytes = test::configBlob(0, test::configElement(VCAConfig_ScriptTag, test::join(test::hex("01000000"), bytes)));
      stage.setConfiguration(bytes);
      break;
    case Step::Property: {
      auto size = static_cast<uint32_t>(bytes.size());
      // The size goes in as the room available and, on success, must not come back larger than
      // that. After a failure it is not checked.
      require(!stage.readConfigProperties(bytes.data(), size) || size <= bytes.size());
      break;
    }
    case Step::Reset: stage.reset(); break;
    case Step::Subscribe:
      setup.events.unsubscribeFromEvents(setup.subscriberId, bytes);
      setup.events.subscribeToEvents(setup.subscriberId, bytes);
      break;
    case Step::ClearMarks: {
      C_RTPPacket packet(bytes);
      stage.clearInputAlarmBits(packet);
      break;
    }
    case Step::Status: {
      // One char more than the record, so that an empty record still gives a buffer. The result
      // must stay below the room: for a record of 400 bytes, at most 400 of 401.
      std::vector<char> text(bytes.size() + 1);
      require(std::cmp_less(stage.printStatus(text), text.size()));
      break;
    }
    // Toggle ends up here.
    default: stage.setEnabled(!stage.isEnabled());
  }
}

void add(Bytes& input, Step step, const Bytes& bytes) {
  host::appendPacket(input, test::join(Bytes{static_cast<uint8_t>(step)}, bytes));
}

void addFrames(Bytes& input, const std::function<void(test::StreamBuilder&, int32_t n, uint32_t time)>& write) {
  test::StreamBuilder camera;
  for (int32_t n = 0; n < 4; ++n) {
    // The first frame is at one frame's ticks, not at 0. Object 7 moves 130 to the right per
    // frame, from 50 to 440.
    const uint32_t time = (n + 1) * test::kFrameTicks;
    write(camera.beginFrame(time).object(test::objectAt(7, 50 + 130 * n, 100).motion(64, 0)), n, time);
    for (const Bytes& packet : camera.endFrame()) add(input, Step::Packet, packet);
  }
}

Bytes plateText(uint32_t objectId, uint32_t time, std::string_view text) {
  const C_VCDAttributeList list = {{{12, std::make_shared<C_VCDStringAttribute>()}}, time, objectId};
  // The list is const, but the attributes behind its shared pointers are not, so the text can
  // still be set. Attribute 12 is the one that AttributeDetector #2 of kEveryDetector names.
  list.m_attributes.at(12)->setString(text);
  list.m_attributes.at(12)->setFlag(255);
  return test::writtenBy([&](C_VCDBitWriter& writer) { encodeVCDAttributeList(writer, list); });
}

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  // Making a stage takes far longer than an input does.
  static Setup setup;
  test::StageRig& rig = setup.rig;

  // A Subscribe step of an earlier input may have changed the subscription, so each run asks for
  // these events anew.
  setup.events.subscribeToEvents(setup.subscriberId, kEveryEvent);
  bool isReconfigured = false;
  for (const Bytes& record : host::splitPackets(input).packets) {
    const auto step = static_cast<Step>(record[0] % static_cast<uint8_t>(Step::Count));
    take(setup, step, {record.begin() + 1, record.end()});
    isReconfigured |= step == Step::Blob || step == Step::Script;
  }
  // The reset comes before the count because the stage may still hold packets of an unfinished
  // frame. After it the pool must be full again, or a packet has been lost.
  rig.stage().reset();
  require(rig.stage().freePackets() == C_RTPPacketPool::kSize);
  // An odd number of Toggle steps leaves the stage switched over.
  rig.stage().setEnabled(true);
  if (isReconfigured || !rig.stage().hasRuleEngine()) rig.configure(kEveryDetector);
}

std::vector<Bytes> fuzz::seeds() {
  std::vector<Bytes> seeds;
  for (const test::Tag& tag : test::sampleTags()) {
    if (tag.payload.size() > 1000) continue;
    addFrames(seeds.emplace_back(),
              [&](test::StreamBuilder& frame, int32_t, uint32_t) { frame.tag(tag.id, tag.payload); });
  }
  // The motion map changes after two frames and the flow map after three, so that rules see a
  // change and not only a steady state. Object 8 is listed as deleted in each frame that shows it.
  addFrames(seeds.emplace_back(), [](test::StreamBuilder& frame, int32_t n, uint32_t time) {
    frame.tag(VCD_MotionMapTag, test::motionMapPayload(n < 2));
    frame.tag(VCD_BlockTrackingMapPolarTag, test::flowMapPayload(true, n < 3 ? 16 : 0));
    frame.tag(VCD_AttributeListTag, test::attributePayload(7, time, 3, 2));
    frame.object(test::objectAt(8, 60 + 130 * n, 100).hsvHistogram({40, 0, 9, 200})).deletedObjects({8});
  });

  // Half way through, the class and the plate text change: "AB 12" is one character short of the
  // text in kEveryDetector.
  addFrames(seeds.emplace_back(), [](test::StreamBuilder& frame, int32_t n, uint32_t time) {
    frame.object(test::objectAt(8, 300, 100).objectClass(n < 2 ? ObjectClassId::Person : ObjectClassId::Truck));
    frame.tag(VCD_AttributeListTag, plateText(8, time, n < 2 ? "AB 123" : "AB 12"));
    frame.object(test::ObjectBuilder::face(1, {0, {10, 10, 50, 50}, 500, 200}));
    if (n == 2) frame.deletedFaces({1});
  });
  add(seeds.emplace_back(), Step::ClearMarks, test::StreamBuilder().frame(0, {test::objectAt(7, 50, 50)}).front());
  add(seeds.back(), Step::Status, Bytes(400));
  add(seeds.back(), Step::Property, Bytes(1060));

  // The step comes before the frames, which therefore meet the stage as the step has left it.
  const auto addConfigured = [&](Step step, const Bytes& bytes) {
    add(seeds.emplace_back(), step, bytes);
    addFrames(seeds.back(),
              [](test::StreamBuilder& frame, int32_t, uint32_t) { frame.tag(VCD_VCAConfigTag, Bytes(4)); });
  };
  addConfigured(Step::Blob, test::scriptBlob(kEveryDetector));
  addConfigured(Step::Script, test::bytesOf(std::string(test::kResolution).append(kEveryDetector)));
  addConfigured(Step::Property, test::join(test::hex("00000004"), Bytes(200)));
  addConfigured(Step::Subscribe, test::hex("0002 00000004 0003 80000000"));
  // Without a script, nobody would ask a section's camera model for a result.
  const Bytes script = test::configElement(
      VCAConfig_ScriptTag,
      test::join(test::hex("01000000"),
                 std::string_view("external ObjectState #1 := Velocity + ObjectSize within(1, *);")));
  for (const test::ConfigSample& sample : test::configSamples()) {
    if (sample.payload.size() > 1000) continue;
    addConfigured(Step::Blob, test::configBlob(0, test::join(test::configElement(sample.tag, sample.payload), script)));
  }
  return seeds;
}
