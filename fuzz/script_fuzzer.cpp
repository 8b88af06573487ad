// Reads the task blocks of a script, compiles it and, when it is sound, runs a few frames through its rules.

#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "ruleengine/vcd/task/script_writer.h"
#include "ruleengine/vcd/task/task_decoder.h"
#include "tests/support/script_rig.h"

namespace {

// Object 1 moves to the right, with x = 20, 170, 320 and 470, while each frame brings a new
// object, 2 to 5, that is marked as split from it and merged with it. The times are -400000,
// -200000, 0 and 200000 modulo 2^32, so the third frame is at 0 again.
std::vector<test::Packets> makeFrames(test::StreamBuilder& stream) {
  std::vector<test::Packets> frames;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t x = 20 + 150 * i;
    auto moving = test::ObjectBuilder(1).box(x, 100, x + 40, 200).motion(160, 0, 3600).objectClass(ObjectClassId::Car);
    auto parting = test::ObjectBuilder(2 + i).box(300, 10, 340, 50).splitFrom(1).mergedWith(1);
    // The clock wraps on the way.
    frames.push_back(stream.frame(static_cast<uint32_t>(i - 2) * 200000, {moving, parting}));
  }
  return frames;
}

// The written text is not looked at; reading and writing the blocks only has to get through
// whatever the script holds.
void rewriteTaskBlocks(const std::string& script) {
  const auto decoder = createVCATaskDecoder(script.c_str(), script.size());
  std::array<char, 512> text;
  while (decoder->decodeNext()) writeTaskBlock(decoder->taskInfo(), text);
}

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  // Rig and frames are made once and kept for later inputs. The rig comes first because its stream
  // builds the frames.
  static test::ScriptRig rig;
  static const std::vector<test::Packets> frames = makeFrames(rig.stream);

  const std::string script(input.begin(), input.end());
  rewriteTaskBlocks(script);
  rig.clear();
  // Refusing a script is a normal result, but an accepted one must leave no error text.
  if (!rig.compile(script)) return;
  if (!rig.errorText().empty()) std::abort();
  for (const test::Packets& frame : frames) {
    for (const C_EventVCA& event : rig.run(frame)) {
      if (event.eventType() != VCAEventType::Event) std::abort();
    }
  }
}

std::vector<test::Bytes> fuzz::seeds() {
  return {
      test::bytesOf(test::kEveryDefinition),
      test::bytesOf(std::string(test::kEveryDefinition).append(test::kEveryNode)),
      test::bytesOf("Resolution := { Min(-1, -1) Max(1, 1) }; Line #1 := { Point(0, -1) Point(0, 1) };"
                    "external Event #1 := CrossedLine #1;"),
      test::bytesOf("Event #1 := { Split before(0, 5) Merged where Velocity(first.oid) - 1.0 within (*, 3) };"),
      test::bytesOf("ObjectState #1 := Appeared within (0, 3) within (1, 2); Counter #1 := { ObjectsInState #1 };"),
      test::bytesOf(
          "//@Task T:42 V:0 I:1 \"a\" {\n/*\n//[1.a=1;2.a=(e2:9,e3:2);2.b=(g2:1,g3:9,h2:0.5,h3:2);]\n*/\n//@}"),
      test::bytesOf("Attributes := { a(1) { x(1) y(2) } }; AttributeDetector #1 := { not a(x 2) Similarity(1) };"),
  };
}
