/*
 * Drives a real world state frame by frame and keeps copies of the detector events it sends. A
 * frame starts with beginFrame, which sets the clock; place or placeFace then add objects stamped
 * with that time, and endFrame processes them. step does all three for one object and walk repeats
 * it along a path. Shapes are built in pixels, scaled to configuration units and handed over as
 * serialised payloads.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <utility>
#include <vector>

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/world/world_state.h"
#include "tests/support/config_samples.h"

namespace test {

inline constexpr uint32_t kSecond = 90000;
// Tests count time from here, so that the clock wraps while they run.
inline constexpr uint32_t kEpoch = 0U - kSecond / 2;
inline constexpr uint16_t kFrameSize = 512;
// The configuration spreads 32768 units over the frame, so a pixel is 64 units and x = 100 is
// written as 6400.
inline constexpr int32_t kUnitsPerPixel = 32768 / kFrameSize;

// A field, line or route with id 1, from points in pixels.
template <class Shape>
Shape shapeOf(const std::vector<VCDPoint>& points, uint8_t options = 0, uint32_t debounceTicks = 0) {
  Shape shape;
  shape.id = 1;
  shape.options = options;
  shape.debounceTicks = debounceTicks;
  for (const VCDPoint& point : points) {
    // pointCount moves on only with y, so that both coordinates of a point land in the same slot.
    shape.x[shape.pointCount] = point.x * kUnitsPerPixel;
    shape.y[shape.pointCount++] = point.y * kUnitsPerPixel;
  }
  return shape;
}

inline VCAConfigImageArea squareField(int32_t from, int32_t to, uint8_t options = 0, uint32_t debounceTicks = 0) {
  // The corners go round the square; in another order the edges would cross.
  return shapeOf<VCAConfigImageArea>({{from, from}, {to, from}, {to, to}, {from, to}}, options, debounceTicks);
}

template <class Settings>
Bytes payloadOf(bool (*write)(C_VCDBitWriter&, const Settings&), const Settings& settings) {
  // The buffer is only an upper limit for the writer and is cut to the bytes written, so that no
  // padding follows the settings.
  Bytes bytes(2048);
  C_VCDBitWriter writer(bytes);
  EXPECT_TRUE(write(writer, settings));
  bytes.resize(writer.written().size());
  return bytes;
}

// A real world state, filled directly. Its camera looks straight down and sees ten pixels to the metre.
class Scene {
 public:
  Scene() {
    // The callback is bound to this very object, so a scene has to stay where it was constructed.
    m_world->bind(*this, &Scene::keep);
    world.initMaps(true, true, 0);
    world.setFrameSize(kFrameSize, kFrameSize);
  }

  template <class Settings>
  void add(uint16_t tag, bool (*write)(C_VCDBitWriter&, const Settings&), const Settings& settings) {
    EXPECT_TRUE(world.configure(configBlob(1, configElement(tag, payloadOf(write, settings)))));
  }
  void add(const VCAConfigImageArea& field) { add(VCAConfig_ImageAreaTag, writeVCAConfigImageArea, field); }

  void beginFrame(uint32_t time) {
    // kEpoch lies 45000 ticks before the wrap, so a time of 45000 sets the clock to 0. Objects
    // read this clock when they are placed, hence it must be set first.
    world.getCurrentTimeForWrite() = kEpoch + time;
    world.applyFrameSize();
  }
  void endFrame() { world.processFrame(); }

  // An object of 20 x 40 pixels around that position.
  static VCDRectangle boxAt(VCDPoint at) { return {at.x - 10, at.y - 20, at.x + 10, at.y + 20}; }
  C_VCDObjectState& place(uint32_t id, VCDPoint at) {
    return track(*world.createObjectState(id, boxAt(at), world.getCurrentTime()), at);
  }
  // Finds the face again if the id is already known, so repeated calls over several frames extend
  // one history. Box, class and score are set by hand here, before the history entry is added.
  C_VCDObjectState& placeFace(uint32_t id, VCDPoint at, uint16_t score, uint8_t certainty) {
    C_VCDObjectState& face = *world.findOrCreateFace(id);
    face.setBox(boxAt(at));
    face.m_class = C_VCAProbabilisticClass(ObjectClassId::Face, certainty);
    face.m_bestFace.currentScore = score;
    return track(face, at);
  }

  // A whole frame in which only object 1 is seen.
  C_VCDObjectState& step(uint32_t time, VCDPoint at) {
    beginFrame(time);
    C_VCDObjectState& object = place(1, at);
    endFrame();
    return object;
  }
  // Ten frames a second.
  void walk(const std::vector<VCDPoint>& path) {
    // Points are 9000 ticks apart. The sixth is at 45000, just where the clock wraps, so longer
    // paths cross the wrap.
    for (size_t i = 0; i < path.size(); ++i) step(i * kSecond / 10, path[i]);
  }

  // Leaves the list empty, so the next call returns only what has happened since.
  std::vector<C_EventVCA> takeEvents() { return std::exchange(m_events, {}); }

 private:
  C_VCDObjectState& track(C_VCDObjectState& object, VCDPoint at) {
    // History entries hold 16 bit coordinates, so positions, box corners included, must fit in
    // that range.
    const auto narrow = [](int32_t value) { return static_cast<int16_t>(value); };
    const VCDRectangle box = boxAt(at);
    VCDHistoryEntry entry;
    entry.time = world.getCurrentTime();
    entry.position = {narrow(at.x), narrow(at.y)};
    // The base is the middle of the lower edge: for an object at (100, 100) it is (100, 120).
    entry.base = {narrow(at.x), narrow(box.y2)};
    entry.box = {narrow(box.x1), narrow(box.y1), narrow(box.x2), narrow(box.y2)};
    object.addHistoryEntry(entry);
    // Assigned, not added: flags set earlier on the object are lost.
    object.m_fillFlags = FillFlag::RunDetectors;
    return object;
  }

  // Only detectors send events with an instance.
  void keep(C_Event& event) {
    if (event.instance() != 0) m_events.push_back(*safeDowncast<C_EventVCA>(&event));
  }

  using World = C_SingleEventCallback<C_VCDWorldState, Scene>;
  // Has to be declared before world, which refers to what this points to and is initialised after
  // it.
  std::unique_ptr<World> m_world = std::make_unique<World>();
  std::vector<C_EventVCA> m_events;

 public:
  C_VCDWorldState& world = *m_world;
};

// An event of detector 1.
inline auto isEvent(VCAEventType type, uint32_t objectId, uint32_t time, const VCDRectangle& box) {
  using testing::Field;
  // The instance in the event id is 1, the id that shapeOf gives its shapes. The time is relative
  // to kEpoch, as in beginFrame.
  return testing::AllOf(Field("id", &C_EventVCA::m_eventId, makeEventId(type, 1)),
                        Field("object", &C_EventVCA::m_objectId, objectId),
                        Field("time", &C_EventVCA::m_frameTime, kEpoch + time), Field("box", &C_EventVCA::m_box, box));
}

}  // namespace test
