/*
 * Measures both directions of the object stream: packets decoded into motion, class and shape, and
 * object records encoded into packets. The shapes, and the packets to decode, are made before the
 * timing starts. Decoding walks two nested levels, the tags of a packet and then the properties of
 * an object record, while encoding finishes a record before it goes into the layer.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "ruleengine/vcd/stream/decoder.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr int kObjectsPerFrame = 100;
constexpr int kFrames = 25;
constexpr int kCorners = 12;

// Irregular, so that field widths and deltas differ from object to object.
C_VCDShape outline(int object, int frame) {
  std::vector<VCDPoint> corners;
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * std::numbers::pi * i / kCorners;
    // The radius lies between 8 and 51. Its last term differs between neighbouring corners and
    // changes with the frame: object 39 has 8 + 39 + 2 = 49 at corner 1 in frame 0, and 50 in
    // frame 1.
    const int radius = 8 + object % 40 + (i * 7 + frame) % 5;
    corners.push_back({object * 37 % 600 + frame + static_cast<int32_t>(radius * std::cos(angle)),
                       object * 53 % 340 + static_cast<int32_t>(2 * radius * std::sin(angle))});
  }
  return test::polygonShape(corners);
}

test::Packets crowdedSecond() {
  test::StreamBuilder stream;
  test::Packets packets;
  for (int frame = 0; frame < kFrames; ++frame) {
    stream.beginFrame(frame * 3600);
    for (int id = 0; id < kObjectsPerFrame; ++id) {
      stream.object(
          test::ObjectBuilder(id).motion(16, -3, 3600).objectClass(ObjectClassId::Person).shape(outline(id, frame)));
    }
    for (test::Bytes& packet : stream.endFrame()) packets.push_back(std::move(packet));
  }
  return packets;
}

// Items are object records with motion, class and polygon, from RTP packets.
void decodeObjects(benchmark::State& state) {
  const test::Packets packets = crowdedSecond();
  Decoder layers;
  C_VCDObjectDecoder objects;
  VCDObjectMotion motion;
  C_VCAProbabilisticClass objectClass;
  C_VCDShape shape;
  int64_t properties = 0;
  for ([[maybe_unused]] auto iteration : state) {
    for (const test::Bytes& packet : packets) {
      for (layers.decode(packet); layers.hasTag(); layers.nextTag()) {
        if (layers.getTag() != VCD_ObjectPropTag) continue;
        for (objects.beginObject(layers.getPayload()); objects.hasProperty(); objects.nextProperty()) {
          // The chain stops at the first decoder that accepts the property, so a property adds 1,
          // or 0 if none of the three takes it.
          properties +=
              objects.decodeMotion(motion) || objects.decodeClass(objectClass) || objects.decodeCurrentShape(shape);
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames * kObjectsPerFrame);
  // Guards against timing a decoder that skips work: 25 frames of 100 objects with three
  // properties each must give 7500 for every iteration.
  if (properties != 3 * state.items_processed()) state.SkipWithError("not every property was decoded");
}
BENCHMARK(decodeObjects);

// Items are object records with motion and polygon, into RTP packets.
void encodeObjects(benchmark::State& state) {
  std::vector<C_VCDShape> shapes(kObjectsPerFrame);
  for (int id = 0; id < kObjectsPerFrame; ++id) shapes[id] = outline(id, 0);
  test::Bytes scratch(1024);
  test::Bytes record(1024);
  // Layer and record write to separate buffers. A record is built in its own one and then passed
  // to putObject, and beginObject starts it again for the next shape.
  C_VCDLayerEncoder_RTP layers{C_VCDBitWriter(scratch)};
  C_VCDObjectEncoder object{C_VCDBitWriter(record)};
  for ([[maybe_unused]] auto iteration : state) {
    layers.beginLayer(0, 0);
    for (const C_VCDShape& shape : shapes) {
      // The order matters: the record is opened, filled and only then put into the layer. The
      // first call that fails skips the rest.
      const bool written = object.beginObject(1, 0, 0) && object.putMotion(16, -3) &&
                           object.putCurrentPolygonShape(shape) && layers.putObject(object);
      if (!written) state.SkipWithError("an object was refused");
    }
    layers.endLayer();
  }
  state.SetItemsProcessed(state.iterations() * kObjectsPerFrame);
}
BENCHMARK(encodeObjects);

}  // namespace
