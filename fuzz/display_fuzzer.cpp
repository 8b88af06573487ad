#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "tests/support/display_rig.h"

// The input is one object record. It is shown in two frames, with every display flag, on both roads.
void fuzz::run(std::span<const uint8_t> input) {
  using Road = test::DisplayRig::Road;
  for (const Road road : {Road::Gdiplus, Road::Builder}) {
    test::DisplayRig rig(0xFFFFFFFF, road);
    for (int frame = 0; frame < 2; ++frame) {
      rig.showFrame({}, [&] {
        // Decoding works in place, so each decoder gets a copy.
        for (int role = 0; role < 3; ++role) {
          test::Bytes record(input.begin(), input.end());
          if (role == 0) rig.display.decodeObjects(record);
          if (role == 1) rig.display.updateObject(record);
          if (role == 2) rig.display.decodeFaceObject(record);
        }
      });
    }
    rig.tick();
    if (!rig.factory.builder.problem().empty()) std::abort();
  }
}

std::vector<test::Bytes> fuzz::seeds() {
  using test::ObjectBuilder;
  return {ObjectBuilder(1, 0x70).box(10, 10, 60, 90).objectClass(1).metricSpeed(99).path(0, {{1, 1}, {99, 9}}).bytes(),
          ObjectBuilder(2, 0x01).box(700, -50, 760, -9).videoSource({.line = 1}).metricSize({9, 9, 9}).bytes(),
          test::chainCodeObject(3, {{40, 20}, {50, 20}, {40, 30}}).objectClass(9).detector({.detectorId = 1}).bytes(),
          ObjectBuilder(4).objectClass(8).box3D({.flags = 0xE0, .values = {}, .deviations = {}}).stationary().bytes()};
}
