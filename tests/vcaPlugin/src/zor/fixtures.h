#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/cluttered_scene.h"
#include "vcaPlugin/src/zor/detection/detector_data.h"
#include "vcaPlugin/src/zor/image/plane_view.h"
#include "vcaPlugin/src/zor/zor_training_i.h"

inline void PrintTo(const HoGBox& box, std::ostream* out) {
  *out << box.width << "x" << box.height << " at " << box.x << "," << box.y << ": " << box.value;
}

namespace Gdiplus {
inline void PrintTo(const Rect& box, std::ostream* out) { ::PrintTo({box.x, box.y, box.width, box.height}, out); }
}  // namespace Gdiplus

namespace test {

// Collects the detector log for as long as it lives.
class LogCapture {
 public:
  explicit LogCapture(uint8_t mask = 0xFF) { setZORLogSink(&m_stream, mask); }
  ~LogCapture() { setZORLogSink(nullptr, 0); }

  // What was written since the last call.
  std::string take() { return std::exchange(m_stream, {}).str(); }

 private:
  std::ostringstream m_stream;
};

// A grey picture without a byte to spare, so that AddressSanitizer sees any step outside.
struct GreyPicture {
  ZORSize size;
  Bytes pixels = Bytes(size.area());

  QZIM::PlaneView<uint8_t> view() { return {pixels.data(), size.width, size.height, size.width}; }
  QZIM::GreyView view() const { return {pixels.data(), size.width, size.height, size.width}; }
  int at(uint32_t x, uint32_t y) const { return view().at(x, y); }
};

// `levels` evenly spread grey values: few give steep gradients and many that lie exactly on a bin's edge.
inline GreyPicture noise(ZORSize size, uint32_t seed, uint32_t levels = 256) {
  std::mt19937 random(seed);
  GreyPicture picture{size};
  for (uint8_t& pixel : picture.pixels) pixel = random() % levels * (255 / (levels - 1));
  return picture;
}

using Detector = std::unique_ptr<ZORTrainingI>;
using Boxes = std::vector<Gdiplus::Rect>;

inline void show(ZORTrainingI& detector, const ClutteredScene& scene) {
  detector.setImage(&scene.picture(), scene.area());
}

inline Detector detectorOn(const ClutteredScene& scene) {
  Detector detector(createZORTraining(0x10001));
  show(*detector, scene);
  return detector;
}

inline bool train(ZORTrainingI& detector, const ClutteredScene& scene, const Boxes& positives, const Boxes& negatives) {
  return detector.train(scene.toRelative(positives), scene.toRelative(negatives));
}

// Teaches the scene's objects against its clutter.
inline bool teach(ZORTrainingI& detector, const ClutteredScene& scene, size_t negatives = 120) {
  const Gdiplus::Rect& object = scene.objects().front();
  show(detector, scene);
  return train(detector, scene, scene.objects(), scene.clutterBoxes({object.width, object.height}, negatives));
}

inline Boxes hitsIn(ZORTrainingI& detector, const ClutteredScene& scene) {
  show(detector, scene);
  std::vector<ZORRect> rects(128);
  rects.resize(detector.detect(rects));
  Boxes hits;
  for (const ZORRect& rect : rects) hits.push_back(scene.toPixels(rect));
  return hits;
}

inline ZORDetectorSettings recordOf(const ZORTrainingI& detector) {
  ZORDetectorSettings record;
  detector.exportSettings(record);
  return record;
}

// The labels and descriptors.
inline Bytes trainingBufferOf(const ZORTrainingI& detector) {
  Bytes buffer(1 << 20);
  buffer.resize(detector.saveTrainingToBuffer(buffer));
  return buffer;
}

// Two 640 x 360 pictures with objects of one size at different places, all on the grid of either resolution.
inline ClutteredScene lessonScene(int32_t width = 64, int32_t height = 64) {
  Boxes objects = {{16, 16}, {208, 32}, {464, 16}, {64, 208}, {304, 192}, {496, 224}};
  for (Gdiplus::Rect& object : objects) object = {object.x, object.y, width, height};
  return {{640, 360}, objects, 1};
}

inline ClutteredScene trialScene(int32_t width = 64, int32_t height = 64) {
  return {{640, 360}, {{48, 112, width, height}, {256, 240, width, height}, {432, 64, width, height}}, 2};
}

}  // namespace test
