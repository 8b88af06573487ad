/*
 * Measures a trainable image detector on synthetic cluttered scenes: detection at three picture
 * sizes, training with 128 samples, condensing the samples gathered from 64 pictures, and the
 * resident memory that 64 detectors take. Training and detection work on the picture that was set
 * last, so setImage comes first, and the boxes for training pass through toRelative of the scene
 * that the picture belongs to.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

#include "tests/support/cluttered_scene.h"
#include "vcaPlugin/src/zor/zor_training_i.h"

namespace {

using Detector = std::unique_ptr<ZORTrainingI>;
using test::ClutteredScene;

constexpr Gdiplus::Size kPatch{64, 64};

ClutteredScene sceneOf(int32_t width, int32_t height, uint32_t seed) {
  std::vector<Gdiplus::Rect> objects;
  objects.reserve(6);
  // The objects form a zigzag whose rows repeat after three: i = 4 lands at x = 24 + 384 = 408 and
  // y = 32 + 104 = 136. The patches end at x = 568 and y = 304 at the furthest, so they fit even
  // the smallest picture, 640 x 360.
  for (int32_t i = 0; i < 6; ++i) objects.push_back({24 + 96 * i, 32 + 104 * (i % 3), kPatch.width, kPatch.height});
  return {{width, height}, objects, seed};
}

Detector detectorOn(const ClutteredScene& scene) {
  setZORLogSink(nullptr, 0);
  Detector detector(createZORTraining(1));
  detector->setImage(&scene.picture(), scene.area());
  return detector;
}

// What the plug-in does for every picture that the host shows.
void setImageAndDetect(benchmark::State& state) {
  const ClutteredScene lesson = sceneOf(640, 360, 1);
  const Detector detector = detectorOn(lesson);
  detector->train(lesson.toRelative(lesson.objects()), lesson.toRelative(lesson.clutterBoxes(kPatch, 122)));

  const ClutteredScene scene = sceneOf(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), 2);
  std::array<ZORRect, 128> hits;
  uint32_t count = 0;
  for ([[maybe_unused]] auto _ : state) {
    detector->setImage(&scene.picture(), scene.area());
    count = detector->detect(hits);
  }
  state.counters["hits"] = count;
}
BENCHMARK(setImageAndDetect)->Args({640, 360})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// With 1, both labels go to the same boxes, which is the hardest lesson for the solver.
void train128Samples(benchmark::State& state) {
  const ClutteredScene scene = sceneOf(640, 360, 1);
  const Detector detector = detectorOn(scene);
  const auto positives = scene.toRelative(state.range(0) ? scene.clutterBoxes(kPatch, 64) : scene.objects());
  // Tops the positives up to 128 samples: the six objects are joined by 122 clutter boxes, while
  // with 1 the split is 64 and 64.
  const auto negatives = scene.toRelative(scene.clutterBoxes(kPatch, 128 - positives.size()));
  for ([[maybe_unused]] auto _ : state) {
    detector->reset();
    if (!detector->train(positives, negatives)) state.SkipWithError("refused");
  }
}
BENCHMARK(train128Samples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One label and hardly any duplicates, so that every pair is compared.
void condense2048Samples(benchmark::State& state) {
  Detector detector;
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    // Condensing changes the samples, so each iteration needs a fresh detector, filled while the
    // clock stands still: 64 pictures with 32 boxes each give the 2048 samples.
    detector = detectorOn(sceneOf(640, 360, 0));
    for (uint32_t seed = 0; seed < 64; ++seed) {
      const ClutteredScene scene = sceneOf(640, 360, seed);
      detector->setImage(&scene.picture(), scene.area());
      detector->train({}, scene.toRelative(scene.clutterBoxes(kPatch, 32)));
    }
    state.ResumeTiming();
    detector->condenseSamples();
  }
}
BENCHMARK(condense2048Samples)->Unit(benchmark::kMillisecond);

double residentMegabytes() {
  double totalPages = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  // The second number in statm counts resident pages. With pages of 4096 bytes, 25,600 of them
  // give 100.
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Run it alone: memory that other benchmarks have touched is resident already.
void create64Detectors(benchmark::State& state) {
  const double before = residentMegabytes();
  // Declared outside the loop, so that the detectors still hold their memory when it is measured
  // again.
  std::array<Detector, 64> detectors;
  for ([[maybe_unused]] auto _ : state) {
    for (Detector& detector : detectors) detector.reset(createZORTraining(1));
  }
  state.counters["residentMB"] = residentMegabytes() - before;
}
BENCHMARK(create64Detectors)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
