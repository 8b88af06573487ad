#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/allocation_counter.h"
#include "tests/support/bitmaps.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/stream_builder.h"
#include "vcaPlugin/src/common/api/host_messages.h"

namespace {

// What a host pays for each picture of a video: the detection, and with 1 also painting its hits.
void setBackgroundWithHits(benchmark::State& state) {
  test::PluginDriver host;
  if (host.teach(test::wheelScene(1)) != 0) return state.SkipWithError("nothing learnt");
  std::array pictures = {test::wheelScene(2).picture(), test::wheelScene(3).picture()};
  size_t shown = 0;
  for ([[maybe_unused]] auto _ : state) {
    host->setBackground(&pictures[shown++ % pictures.size()], nullptr);
    if (state.range(0)) host.pump();
  }
  state.counters["hits"] = static_cast<double>(host.boxes().size());
}
BENCHMARK(setBackgroundWithHits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void saveAndConfigure(benchmark::State& state) {
  test::PluginDriver host;
  host.teach(test::wheelScene(1));
  for ([[maybe_unused]] auto _ : state) {
    if (host.configure(host.save()) != 0) state.SkipWithError("refused");
  }
}
BENCHMARK(saveAndConfigure)->Unit(benchmark::kMillisecond);

// Four objects are in view. Each walks for two seconds and gives way to one with a new id; some leave a marker or a
// path.
std::vector<test::ObjectBuilder> passersBy(uint32_t frame) {
  constexpr uint32_t kLanes = 4;
  constexpr uint32_t kLifetime = 50;
  std::vector<test::ObjectBuilder> objects;
  for (uint32_t lane = 0; lane < kLanes; ++lane) {
    const uint32_t clock = frame + lane * kLifetime / kLanes;
    const uint32_t age = clock % kLifetime;
    const bool isLeaving = age == kLifetime - 1;
    const auto x = static_cast<int32_t>(20 + 2 * age);
    const auto y = static_cast<int32_t>(30 + 20 * lane);
    test::ObjectBuilder& object =
        objects.emplace_back(clock / kLifetime * kLanes + lane, isLeaving && lane == 0 ? VCDObjectFlag::Idle : 0);
    object.box(x, y, x + 10, y + 16);
    if (isLeaving && lane == 1) object.path(0, {{20, y}, {x, y}});
  }
  return objects;
}

// Eleven hours of a camera's stream, each frame built, decoded and painted. The heap is compared with that after the
// first minutes, by when the caches have filled.
void heapOverAMillionFrames(benchmark::State& state) {
  constexpr uint32_t kFrameTicks = Time64::kTicksPerSecond / 25;
  constexpr uint32_t kSettlingFrames = 5000;
  test::PluginDriver host;
  host->setMode(0, DisplayFlag::Boxes | DisplayFlag::Trajectories | DisplayFlag::ObjectId);
  test::StreamBuilder camera;
  uint32_t frame = 0;
  const auto showFrame = [&] {
    ++frame;
    for (const test::Bytes& packet : camera.frame(frame * kFrameTicks, passersBy(frame))) {
      host.feed(packet, {uint64_t{frame} * kFrameTicks});
    }
    if (frame % 5 == 0 || frame % 5 == 2) host.command(HostCommand::Tick);
  };
  while (frame < kSettlingFrames) showFrame();

  const auto settled = static_cast<double>(test::heapBytesInUse());
  double growth = 0;
  double peak = 0;
  for ([[maybe_unused]] auto _ : state) {
    showFrame();
    if (frame % 1000 != 0) continue;
    growth = static_cast<double>(test::heapBytesInUse()) - settled;
    peak = std::max(peak, growth);
  }
  const std::string lastPicture = test::sketch(host.target);
  showFrame();
  if (test::sketch(host.target) == lastPicture) return state.SkipWithError("frames are not painted");
  state.counters["heap"] = settled;
  state.counters["growth"] = growth;
  state.counters["peakGrowth"] = peak;
}
BENCHMARK(heapOverAMillionFrames)->Iterations(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
