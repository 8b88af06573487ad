#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tests/support/allocation_counter.h"
#include "tests/support/stage_rig.h"

namespace {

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
    camera.beginFrame(0);
    for (uint32_t id = 1; id <= objectCount; ++id) {
      const int32_t phase = static_cast<int32_t>((frame + id * 37) % kLoopFrames - kLoopFrames / 2);
      const VCDPoint centre = {40 + 4 * std::abs(phase), static_cast<int32_t>(30 + id * 61 % 300)};
      std::vector<VCDPoint> corners;
      for (const VCDPoint& offset : kOutline) corners.push_back({centre.x + offset.x, centre.y + offset.y});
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
void StageFrame(benchmark::State& state) {
  const std::vector<test::Packets> frames = recordLoop(static_cast<uint32_t>(state.range(0)));
  host::PacketSupply supply;
  test::StageRig rig(kEightRules);
  rig.disconnect();
  uint32_t frame = 0;
  uint16_t sequence = 0;
  const auto feedFrame = [&] {
    ++frame;
    for (const test::Bytes& bytes : frames[frame % kLoopFrames]) {
      C_RTPPacket* packet = supply.make(bytes);
      packet->setTimestamp(frame * test::kFrameTicks);
      packet->setSequence(++sequence);
      rig.stage().processPacket(packet);
    }
  };
  while (frame < kLoopFrames) feedFrame();

  const test::AllocationCounter allocations;
  for ([[maybe_unused]] auto _ : state) feedFrame();
  const auto allocated = static_cast<double>(allocations.count());
  state.counters["allocations"] = allocated;
  state.counters["crossings/frame"] = static_cast<double>(rig.stage().counters().valueOf(1)) / frame;
  state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}
BENCHMARK(StageFrame)->ArgName("objects")->Arg(1)->Arg(50)->Arg(499)->Unit(benchmark::kMicrosecond);

}  // namespace
