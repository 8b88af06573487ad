#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/support/display_rig.h"

namespace {

constexpr int kFramesPerLap = 100;

// Every object walks a circle of its own; every other one has a chain code instead of a polygon.
std::vector<test::ObjectBuilder> crowd(int32_t count, int frame) {
  std::vector<test::ObjectBuilder> objects;
  for (int32_t id = 0; id < count; ++id) {
    const double angle = 6.283 * frame / kFramesPerLap + id;
    const auto x = static_cast<int32_t>(70 + id * 97 % 470 + 60 * std::cos(angle));
    const auto y = static_cast<int32_t>(70 + id * 61 % 170 + 60 * std::sin(angle));
    const std::vector<VCDPoint> outline = {{x + 6, y},       {x + 14, y},     {x + 20, y + 6}, {x + 20, y + 34},
                                           {x + 14, y + 40}, {x + 6, y + 40}, {x, y + 34},     {x, y + 6}};
    objects.push_back(id % 2 == 0 ? test::ObjectBuilder(id).polygon(outline) : test::chainCodeObject(id, outline));
    objects.back().objectClass(ObjectClassId::Person);
  }
  return objects;
}

// From RTP packets to the pixels of a 640 x 360 target: boxes, shapes, both trails, class names and ids.
void decodeAndPaintFrame(benchmark::State& state) {
  using namespace DisplayFlag;
  test::DisplayRig rig(Boxes | Shapes | Trajectories | BaseTrajectories | ClassName | ObjectId);
  std::vector<test::Packets> frames(kFramesPerLap);
  for (int i = 0; i < kFramesPerLap; ++i)
    frames[i] = rig.stream.frame(0, crowd(static_cast<int32_t>(state.range(0)), i));
  for (size_t i = 0; i < 15; ++i) rig.feed(frames[i]);

  size_t next = 15;
  for ([[maybe_unused]] auto iteration : state) rig.feed(frames[next++ % frames.size()]);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(decodeAndPaintFrame)->Arg(10)->Arg(100)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
