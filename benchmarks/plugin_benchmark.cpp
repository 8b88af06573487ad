#include <benchmark/benchmark.h>

#include "tests/support/plugin_driver.h"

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

}  // namespace
