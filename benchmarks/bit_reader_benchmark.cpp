/*
 * Times one reader as it takes 4096 bit fields, of pseudo-random widths from 1 to 32, out of a
 * buffer filled before the timing starts.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ruleengine/base/bit_reader.h"

namespace {

void readMixedWidthFields(benchmark::State& state) {
  constexpr size_t kFields = 4096;
  std::mt19937 random(1);
  // A field has at most 32 bits, so four bytes for each are enough for any mix of widths.
  std::vector<uint8_t> bytes(kFields * 4);
  std::vector<uint8_t> widths(kFields);
  std::ranges::generate(bytes, random);
  std::ranges::generate(widths, [&] { return 1 + random() % 32; });

  for ([[maybe_unused]] auto run : state) {
    C_VCDBitReader reader(bytes);
    benchmark::DoNotOptimize(&reader);  // Decoders get their reader by reference, so it lives in memory.
    for (const uint8_t width : widths) benchmark::DoNotOptimize(reader.takeBits(width));
  }
  state.counters["per_field"] = {kFields, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(readMixedWidthFields);

}  // namespace
