// Makes the pictures and the packet file in examples/.

#include <cstdio>
#include <filesystem>

#include "examples/make/traffic.h"
#include "examples/make/yard.h"
#include "host/packet_file/packet_file.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/test_files.h"

using Gdiplus::PointF;

namespace {

constexpr int kCameraQuality = 85;

// Pairs a painting method of Yard with the place to call it for, so that one list can hold
// different kinds of objects.
struct Thing {
  void (Yard::*paint)(PointF);
  PointF at;
};

// Describes one picture: what stands in the yard, how it is lit and which file it goes to. An
// entry that leaves out hasTraffic gets no moving cars or people.
struct Scene {
  const char* file;
  uint32_t seed;
  Yard::Light light;
  std::vector<PointF> cars;
  std::vector<Thing> things;
  bool hasTraffic = false;
};

// The scenarios in examples/ name the places of these cars.
std::vector<Scene> scenes() {
  // The trees at (218, 20) and (624, 130) recur in all four scenes, so moving one in a single
  // scene would make the pictures disagree about the yard.
  return {
      {"morning.jpg",
       1,
       {1.15F, 0.95F, 6},
       {{65, 55},
        {161, 97},
        {271, 57},
        {367, 102},
        {482, 95},
        {575, 54},
        {70, 273},
        {154, 321},
        {361, 279},
        {207, 161},
        {402, 214},
        {281, 326}},
       {{&Yard::skip, {530, 272}},
        {&Yard::pallet, {590, 318}},
        {&Yard::drums, {484, 318}},
        {&Yard::tree, {218, 20}},
        {&Yard::tree, {624, 130}},
        {&Yard::person, {90, 160}}}},
      {"sunday.jpg",
       2,
       {0.8F, 1.1F, 7},
       {},
       {{&Yard::skip, {66, 54}},
        {&Yard::cabin, {156, 100}},
        {&Yard::pipes, {276, 52}},
        {&Yard::skip, {364, 98}},
        {&Yard::cabin, {484, 54}},
        {&Yard::skip, {572, 102}},
        {&Yard::cabin, {70, 322}},
        {&Yard::pipes, {156, 276}},
        {&Yard::skip, {278, 278}},
        {&Yard::cabin, {362, 324}},
        {&Yard::skip, {498, 270}},
        {&Yard::cabin, {570, 318}},
        {&Yard::pallet, {120, 210}},
        {&Yard::drums, {420, 160}},
        {&Yard::tree, {218, 20}},
        {&Yard::tree, {624, 130}}}},
      {"evening.jpg",
       3,
       {1.0F, 0.62F, 8},
       {{155, 53},
        {69, 101},
        {278, 98},
        {486, 51},
        {571, 100},
        {157, 277},
        {275, 274},
        {366, 325},
        {118, 211},
        {452, 165}},
       {{&Yard::skip, {364, 52}},
        {&Yard::cabin, {68, 322}},
        {&Yard::pipes, {500, 274}},
        {&Yard::skip, {570, 318}},
        {&Yard::pallet, {588, 268}},
        {&Yard::drums, {486, 322}},
        {&Yard::tree, {218, 20}},
        {&Yard::tree, {624, 130}},
        {&Yard::person, {300, 160}}}},
      {"live.jpg",
       4,
       {1.0F, 0.9F, 5},
       {{66, 52}, {156, 100}, {364, 54}, {484, 52}, {70, 322}, {362, 324}},
       {{&Yard::skip, {276, 98}},
        {&Yard::pallet, {592, 266}},
        {&Yard::drums, {478, 322}},
        {&Yard::tree, {218, 20}},
        {&Yard::tree, {624, 130}}},
       true},
  };
}

Gdiplus::Bitmap photograph(const Scene& scene) {
  Yard yard(scene.seed);
  // The direction follows from the place in the list: cars at even indices get 0 degrees and those
  // at odd ones 180. Inserting a car in the middle therefore turns round all that come after it.
  for (size_t i = 0; i < scene.cars.size(); ++i) yard.car(scene.cars[i], i % 2 == 0 ? 0 : 180);
  for (const Thing& thing : scene.things) (yard.*thing.paint)(thing.at);
  // Adds the movers where the last frame of recordTraffic leaves them, so that live.jpg matches
  // the end of live.rtp.
  if (scene.hasTraffic) paintTraffic(yard);
  return yard.photograph(scene.light);
}

}  // namespace

// Writes the pictures first and the packet file last. Nothing here catches the exception that
// recordTraffic throws when a frame cannot be closed, so in that case the program ends with the
// pictures written but no new live.rtp.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_examples FOLDER\n", stderr);
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  for (const Scene& scene : scenes())
    test::writeBytes(folder / scene.file, test::encodeJpeg(photograph(scene), kCameraQuality));

  test::Bytes packetFile;
  // The packets are gathered in memory, in the order of recording, and written in one go.
  for (const test::Bytes& packet : recordTraffic()) host::appendPacket(packetFile, packet);
  test::writeBytes(folder / "live.rtp", packetFile);
  return 0;
}
