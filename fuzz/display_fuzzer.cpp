/*
 * Plays a list of steps against a display and aborts if the builder has noted a problem by the
 * end. run() cuts the input into steps, play() turns each into a call on the rig, and the picture
 * is refreshed and painted once more before the check. seeds() builds its scenes with step(),
 * whose layout has to match what run() reads.
 */
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "tests/support/display_rig.h"

// The input is a list of steps, each a Step byte, a length byte and that many bytes. It is played on one road, which
// its first byte chooses, starting with every display flag set.

namespace {

using test::Bytes;
using test::DisplayRig;

// The values are the input's step bytes, so a new order changes the meaning of stored inputs.
// Count has to stay last, because run() takes the byte modulo it.
enum class Step : uint8_t { Object, Extension, Face, NextFrame, Flags, Ticks, Gap, Highlight, Dome, Count };

// Each of them may paint the whole picture.
constexpr int kMostSteps = 48;

// The little-endian number at this place; missing bytes are 0.
template <class Number>
Number numberAt(const Bytes& bytes, size_t place) {
  // Collects in 64 bits, so that no shift overflows, and lets the final cast set the sign: FF FF
  // FF FF becomes -1 as int32_t. The bytes 80 02 give 0x0280, which is 640.
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(Number) && place + i < bytes.size(); ++i) value |= uint64_t{bytes[place + i]} << 8 * i;
  return static_cast<Number>(value);
}

void play(DisplayRig& rig, Step step, Bytes data) {
  DisplayVCD& display = rig.display;
  const auto word = [&data](size_t index) { return numberAt<uint16_t>(data, 2 * index); };
  switch (step) {
    case Step::Object: return display.decodeObjects(data);
    case Step::Extension: return display.updateObject(data);
    case Step::Face: return display.decodeFaceObject(data);
    case Step::NextFrame:
      // The data is width, height and waiting time. The old frame is refreshed and painted after
      // the wait and before the new one begins, so that what has aged in the meantime is drawn
      // too.
      rig.wait(numberAt<int32_t>(data, 4));
      display.refresh();
      rig.paintWhatIsDirty();
      display.beginFrame();
      return display.setFrameSize(0, word(0), word(1));
    case Step::Flags: return rig.canvas.setFlags(numberAt<uint32_t>(data, 0));
    case Step::Ticks:
      // One byte holds the count, so a step causes at most 255 ticks.
      for (int i = 0; i < numberAt<uint8_t>(data, 0); ++i) rig.canvas.dispatchMessage(PlaneNotification::Tick, 0, 0);
      return rig.paintWhatIsDirty();
    case Step::Gap: return display.reset();
    case Step::Highlight: return display.highlightObject(word(0));
    // Only Dome gets here, since run() keeps the step below Count.
    default: {
      VCDDomeInfo dome;
      dome.pan = word(0);
      dome.tilt = word(1);
      dome.zoom = word(2);
      dome.mode = numberAt<uint8_t>(data, 6);
      return display.applySymbolState(dome);
    }
  }
}

// The length has one byte, so data may be at most 255 bytes long. With 300 it would say 44, and
// the rest would be read as further steps.
Bytes step(Step kind, const Bytes& data = {}) {
  return test::join(Bytes{static_cast<uint8_t>(kind), static_cast<uint8_t>(data.size())}, data);
}

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  if (input.empty()) return;
  DisplayRig rig(0xFFFFFFFF, input[0] % 2 == 0 ? DisplayRig::Road::Gdiplus : DisplayRig::Road::Builder);
  input = input.subspan(1);
  for (int steps = 0; steps < kMostSteps && input.size() >= 2; ++steps) {
    // A length beyond the end is cut to what is left, so a shortened input still plays its last
    // step. Each round uses up at least the two leading bytes.
    const auto data = input.subspan(2, std::min<size_t>(input[1], input.size() - 2));
    play(rig, static_cast<Step>(input[0] % static_cast<uint8_t>(Step::Count)), {data.begin(), data.end()});
    input = input.subspan(2 + data.size());
  }
  rig.display.refresh();
  rig.paintWhatIsDirty();
  if (!rig.factory.builder.problem().empty()) std::abort();
}

std::vector<Bytes> fuzz::seeds() {
  using test::hex;
  using test::join;
  using test::ObjectBuilder;
  const auto object = [](const ObjectBuilder& builder) { return step(Step::Object, builder.bytes()); };
  const Bytes nextFrame = step(Step::NextFrame, hex("8002 6801 100e0000"));  // 640 x 360, 40 ms later

  Bytes walk = step(Step::Dome, hex("0010 0010 0004 03"));
  for (int32_t x = 10; x < 200; x += 40) {
    walk = join(walk, object(ObjectBuilder(5).box(x, 10, x + 30, 90).objectClass(3)), nextFrame);
  }
  const Bytes head = ObjectBuilder::extension(4, 0).objectClass(2).box(9, 9, 40, 40).metricSpeed(9).bytes();
  const Bytes face = ObjectBuilder::face(4, {.box = {9, 9, 40, 40}}).bytes();
  const Bytes scenes[] = {
      join(walk, step(Step::Dome, hex("8010 0010 0005 01")), step(Step::Ticks, {30}), step(Step::Gap)),
      join(object(ObjectBuilder(1, 0x70).box(10, 10, 60, 90).objectClass(1).metricSpeed(99).path(0, {{1, 1}, {99, 9}})),
           nextFrame, step(Step::Ticks, {130})),
      join(step(Step::Highlight, {2}),
           object(ObjectBuilder(2, 0x01).box(700, -50, 760, -9).videoSource({.line = 1}).metricSize({9, 9, 9}))),
      join(step(Step::Flags, hex("43000000")),
           object(test::chainCodeObject(3, {{40, 20}, {50, 20}, {40, 30}}).objectClass(9).detector({.detectorId = 1}))),
      object(ObjectBuilder(4).objectClass(1).box3D({.flags = 0xE0, .values = {}, .deviations = {}}).stationary()),
      join(object(ObjectBuilder(4).objectClass(8).box(9, 9, 40, 90)), step(Step::Extension, head),
           step(Step::Face, face))};

  std::vector<Bytes> seeds;
  for (const Bytes& scene : scenes) {
    // Every scene is stored twice, because the first byte chooses the road.
    for (const uint8_t road : {0, 1}) seeds.push_back(join(Bytes{road}, scene));
  }
  return seeds;
}
