/*
 * Times how long one large rule script takes to compile, with the rig cleared before each pass.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "tests/support/script_rig.h"

namespace {

// Every kind of definition and node, then tasks until the script has 8 KB.
std::string largeScript() {
  std::string script = std::string(test::kEveryDefinition).append(test::kEveryNode);
  // The number n names the task, field, state and event of a round and also moves two corners of
  // the field, so no round repeats another: for n = 5 those corners are (600, 5) and (5, 350).
  for (int n = 5; script.size() < 8192; ++n) {
    script += fmt::format(R"(
//@Task T:1 V:1 I:{0} "Task {0}" {{
Field #{0} := {{ Point(10, 10) Point(600, {0}) Point(620, 340) Point({0}, 350) DebounceTime(0.5) }};
ObjectState #{0} := InsideField #{0} and HasClass(Person) and ObjectSize within (0.1, 500);
Event #{0} := {{ OnSet ObjectState #{0} before(0, 30) CrossedLine #1 where first.oid == second.oid }};
//@}}
)",
                          n);
  }
  return script;
}

// Both passes, with the scene taking the definitions.
void CompileScript(benchmark::State& state) {
  const std::string script = largeScript();
  test::ScriptRig rig;
  for ([[maybe_unused]] auto _ : state) {
    rig.clear();
    if (!rig.compile(script)) return state.SkipWithError(rig.errorText().c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
}
BENCHMARK(CompileScript)->Unit(benchmark::kMicrosecond);

}  // namespace
