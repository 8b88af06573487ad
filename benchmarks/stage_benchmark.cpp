/*
 * Measures what a rule-evaluating stage costs per frame when it is fed object streams as RTP
 * packets. Two benchmarks replay a loop of frames recorded beforehand and vary the number of
 * objects or of rules; the third encodes new frames as it goes and watches the heap. Each one
 * warms up before its timed loop, and the frame counters run on from the warm-up into the timing.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdlib>
#include <string>

#include "tests/support/allocation_counter.h"
#include "tests/support/stage_rig.h"

namespace {

// Counter #1 follows Event #1, the crossing of Line #1. runFrames reads that counter by its
// number, so a script handed to it has to define it.
constexpr std::string_view kEightRules = R"(
  Line #1 := { Point(200, 0) Point(220, 360) };
  Line #2 := { Point(420, 0) Point(400, 360) Direction(1) };
  Field #1 := { Point(250, 40) Point(380, 60) Point(390, 300) Point(310, 340) Point(240, 280) DebounceTime(0.2) };
  Field #2 := { Point(460, 20) Point(620, 20) Point(620, 200) Point(460, 200) ObjectSet(BoundingBox) };
  Route #1 := { Point(60, 180) Distance(40) Point(320, 200) Distance(40) Point(580, 180) Distance(40) MinPercentage(80) };
  Loitering #1 := { Radius(3) Time(2) };
  external Event #1 := CrossedLine #1;
  external Event #2 := { CrossedLine #2 where HasClass(Person) };
  external Event #3 := EnteredField #1;
  external Event #4 := FollowedRoute #1;
  external Event #5 := { CrossedLine #1 before(0, 5) EnteredField #1 where first.oid == second.oid };
  external ObjectState #6 := InsideField #2 and Velocity within(1, *);
  external ObjectState #7 := IsLoitering #1;
  external SimpleState #8 := ObjectsInField #1 within(10, *);
  external Counter #1 := { Event #1 };
)";

// The length of one full walk there and back: 280 frames at 4 pixels each cover 560 pixels twice.
// Since the last frame leads into the first, the loop can be replayed without a jump.
constexpr uint32_t kLoopFrames = 280;

// Objects with motion, class and an outline of 12 points, which walk across the picture and back.
std::vector<test::Packets> recordLoop(uint32_t objectCount) {
  constexpr std::array<VCDPoint, 12> kOutline = {{{-4, -20},
                                                  {4, -20},
                                                  {5, -12},
                                                  {10, -8},
                                                  {9, 4},
                                                  {6, 20},
                                                  {1, 20},
                                                  {0, 8},
                                                  {-6, 20},
                                                  {-9, 4},
                                                  {-10, -8},
                                                  {-5, -12}}};
  test::StreamBuilder camera;
  std::vector<test::Packets> frames;
  for (uint32_t frame = 0; frame < kLoopFrames; ++frame) {
    // All frames are recorded with time 0, because runFrames stamps each copy with a time of its
    // own.
    camera.beginFrame(0);
    for (uint32_t id = 1; id <= objectCount; ++id) {
      // The subtraction wraps in unsigned arithmetic, and the cast turns the result into a
      // negative number: a remainder of 0 gives -140, one of 279 gives 139. The x below thus falls
      // from 600 to 40 and climbs back to 596, one step short of the start. The term with the id
      // spreads the objects along the walk.
      const int32_t phase = static_cast<int32_t>((frame + id * 37) % kLoopFrames - kLoopFrames / 2);
      const VCDPoint centre = {40 + 4 * std::abs(phase), static_cast<int32_t>(30 + id * 61 % 300)};
      std::vector<VCDPoint> corners;
      corners.reserve(kOutline.size());
      for (const VCDPoint& offset : kOutline) corners.push_back({centre.x + offset.x, centre.y + offset.y});
      // The motion has to agree with the walk: x falls by 4 pixels a frame while the phase is
      // negative and rises afterwards, and 64 is those 4 pixels times 16.
      camera.object(test::ObjectBuilder(id)
                        .motion(phase < 0 ? -64 : 64, 0, test::kFrameTicks)
                        .objectClass(id % 2 ? ObjectClassId::Person : ObjectClassId::Car)
                        .polygon(corners));
    }
    frames.push_back(camera.endFrame());
  }
  return frames;
}

// One iteration is one frame, with the copy of its packets.
void runFrames(benchmark::State& state, int64_t objectCount, std::string_view script) {
  const std::vector<test::Packets> frames = recordLoop(static_cast<uint32_t>(objectCount));
  host::PacketSupply supply;
  test::StageRig rig(script);
  rig.disconnect();
  uint32_t frame = 0;
  uint16_t sequence = 0;
  const auto feedFrame = [&] {
    ++frame;
    for (const test::Bytes& bytes : frames[frame % kLoopFrames]) {
      C_RTPPacket* packet = supply.make(bytes);
      // The loop repeats the same bytes, so time and sequence number are set anew to keep running
      // on across laps. The sequence number has 16 bits and goes from 65535 back to 0.
      packet->setTimestamp(frame * test::kFrameTicks);
      packet->setSequence(++sequence);
      rig.stage().processPacket(packet);
    }
  };
  while (frame < kLoopFrames) feedFrame();

  const test::AllocationCounter allocations;
  for ([[maybe_unused]] auto _ : state) feedFrame();
  // Read before the counters below are stored, since adding entries to their map allocates too.
  const auto allocated = static_cast<double>(allocations.count());
  state.counters["allocations"] = allocated;
  // Both numbers include the warm-up lap, so the quotient is a true average.
  state.counters["crossings/frame"] = static_cast<double>(rig.stage().counters().valueOf(1)) / frame;
  state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}

void StageFrame(benchmark::State& state) { runFrames(state, state.range(0), kEightRules); }
BENCHMARK(StageFrame)->ArgName("objects")->Arg(1)->Arg(50)->Arg(499)->Unit(benchmark::kMicrosecond);

// Every rule watches a line of its own; 50 objects.
void StageRules(benchmark::State& state) {
  std::string script;
  for (int64_t rule = 1; rule <= state.range(0); ++rule) {
    // The lines stand 17 pixels apart, from x = 67 for rule 1 to x = 594 for rule 32. That is
    // within the 40 to 600 that the objects walk, so each line is crossed; many more rules would
    // place lines beyond their reach.
    script += fmt::format("Line #{0} := {{ Point({1}, 0) Point({1}, 360) }}; Event #{0} := CrossedLine #{0};", rule,
                          50 + 17 * rule);
  }
  runFrames(state, 50, script + "Counter #1 := { Event #1 };");
}
BENCHMARK(StageRules)->ArgName("rules")->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

constexpr std::string_view kFacesAndAttributes = R"(
  BestFaceDetector #1 := { MinConfidence(50) };
  Attributes := { hat(3) { cap(1) helmet(2) } };
  AttributeDetector #1 := { hat(helmet) Samples(2) };
  external Event #9 := BestFace #1 or DetectedAttribute #1;
)";

// A new object every 5 frames, with a face and attributes, that crosses the picture in 50. The camera reports the end
// of every other one and just forgets the rest.
void writePassersBy(test::StreamBuilder& camera, uint32_t frame, uint32_t time) {
  constexpr uint32_t kGap = 5;
  constexpr uint32_t kInView = 10;
  // Starts at 2, so that the id before it, which the deletions below name, is at least 1. Frame 0
  // shows the ids 2 to 11, and frame 5 shows 3 to 12.
  const uint32_t oldest = frame / kGap + 2;
  if (frame % 25 == 0) camera.encoder().putSyncInfo(time, uint64_t{frame} * test::kFrameTicks);
  for (uint32_t id = oldest; id < oldest + kInView; ++id) {
    // The newest object has an age of 0 to 4 frames and the oldest one of 45 to 49, so x runs from
    // 20 to 20 + 12 * 49 = 608. The motion of 192 is the step of 12 pixels times 16.
    const auto age = static_cast<int32_t>((oldest + kInView - 1 - id) * kGap + frame % kGap);
    camera.object(test::objectAt(id, 20 + 12 * age, 180).motion(192, 0).objectClass(ObjectClassId::Person));
  }
  camera.object(test::ObjectBuilder::face(oldest, {0, {10, 10, 50, 50}, 500, 200}));
  camera.tag(VCD_AttributeListTag, test::attributePayload(oldest, time, 3, 2));
  // On these frames oldest is even, so the objects reported as ended are those with odd ids: frame
  // 10 has oldest = 4 and reports 3.
  if (frame % (2 * kGap) == 0) camera.deletedObjects({oldest - 1}).deletedFaces({oldest - 1});
}

class AlarmCounter : public I_EventReceiver_EE {
 public:
  bool receive(I_Event_EE& event) override {
    ++alarms;
    event.release();
    return true;
  }

  uint64_t alarms = 0;
};

// Eleven hours of stream, in which the time stamps wrap. The time includes that of writing the frames; the figure to
// read is the growth of the heap, in bytes, since a warm-up that ends in the same phase of the scene.
void StageMillionFrames(benchmark::State& state) {
  // Declared before the rig and therefore destroyed after it, because the stage is given its
  // address.
  AlarmCounter subscriber;
  test::StageRig rig(std::string(kEightRules).append(kFacesAndAttributes));
  I_Subscription_EE& events = *rig.stage().subscription();
  events.subscribeToEvents(events.subscribeToEventEngine(&subscriber, SubscriberKind::Queuing),
                           test::hex("0002 0000ffff"));
  // Starting halfway through the 32-bit range brings the first wrap closer.
  rig.time = UINT32_MAX / 2;
  uint32_t frame = 0;
  const auto feedFrame = [&] {
    rig.frameWith([&](test::StreamBuilder& camera) { writePassersBy(camera, frame++, rig.time); });
  };
  while (frame < 10'000) feedFrame();

  const auto before = static_cast<double>(test::heapBytesInUse());
  for ([[maybe_unused]] auto _ : state) feedFrame();
  const auto after = static_cast<double>(test::heapBytesInUse());
  state.counters["heap"] = after;
  state.counters["heap growth"] = after - before;
  state.counters["alarms/frame"] = static_cast<double>(subscriber.alarms) / frame;
}
// The patterns in writePassersBy repeat after 5, 10 and 25 frames. A multiple of 50 iterations
// therefore ends in the phase in which the warm-up of 10,000 frames ended; another count would mix
// the scene's own ups and downs into the growth.
BENCHMARK(StageMillionFrames)->Iterations(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
