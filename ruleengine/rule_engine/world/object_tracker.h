#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/rule_engine/world/world_data.h"
#include "ruleengine/vcd/shape/shape.h"
#include "ruleengine/vcd/stream/object_decoder.h"

class C_VCDDetectorBank;

// The life of the world's objects and faces: it makes them, updates them from the stream's records, hands them to the
// detectors and ages them out, and sends the events of each step.
class C_VCDObjectTracker {
 public:
  C_VCDObjectTracker(VCDWorldData& world, C_VCDDetectorBank& detectors) : m_world(world), m_detectors(detectors) {}

  // The ticks by which an object outlives its end, for results that come late.
  uint32_t holdTime() const { return m_holdTime; }
  void setHoldTime(uint32_t ticks) { m_holdTime = ticks; }

  // Each takes the payload of its tag, which it may overwrite. `frameGap` is the time since the previous frame.
  void readObject(std::span<uint8_t> record, uint32_t frameGap);
  void readExtension(std::span<uint8_t> record);
  void readFace(std::span<uint8_t> record, uint32_t frameGap);
  void readDeletedObjects(std::span<const uint8_t> ids);
  void readDeletedFaces(std::span<const uint8_t> ids);

  // A blank record, without an event; null when there is no room.
  C_VCDObjectState* addObject(uint32_t id);
  C_VCDObjectState* addFace(uint32_t id);
  // Does for the current records that a producer has written what reading them would have done.
  void processFilledRecords();

  // Remove every face, or every object, without an event of the world's own; the detectors still hear that each goes.
  void removeAllFaces();
  void removeAllObjects();
  // `logPrefix` tells the log who asked.
  bool removeIfExpired(C_VCDObjectState& object, uint32_t time, const char* logPrefix = "");
  // At the end of a frame. They also count the records that the frame has brought.
  void ageObjects();
  void ageFaces();
  uint32_t objectsOnScreen() const { return m_objectsOnScreen; }
  uint32_t facesOnScreen() const { return m_facesOnScreen; }
  // The objects and faces that could not be added since their map had found no memory: one for each record of the
  // stream, and so for each frame in which one comes.
  uint32_t lostRecords() const { return m_lostRecords; }

 private:
  // What a record adds to the history.
  struct Update {
    VCDHistoryEntry entry;
    bool hasShape = false;
  };

  C_VCDObjectState* addRecord(C_VCDMapDynamic<C_VCDObjectState>& map, uint32_t id);
  void readObjectProperties(C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object, Update& update);
  bool readAppearance(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& record, Update& update);
  void readObjectProperty(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object) const;
  void sendFlagEvents(const C_VCDObjectState& object) const;
  void sendDisappeared(C_VCDObjectState& object) const;
  void removeFace(C_VCDObjectState& face);
  void removeObject(C_VCDObjectState& object);

  VCDWorldData& m_world;
  C_VCDDetectorBank& m_detectors;
  uint32_t m_holdTime = 0;
  uint32_t m_objectsOnScreen = 0;
  uint32_t m_facesOnScreen = 0;
  uint32_t m_lostRecords = 0;
  C_VCDShape m_shape;  // too large to be cleared for every record
};
