#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/vcd/shape/geometry.h"

struct C_VCDAttributeList;
struct VCDCrowdDensity;
struct VCDDomeInfo;

// The way into the scene for a producer that has its results at hand rather than in packets. For each frame it sets the
// time, calls applyFrameSize(), writes the maps and records, each object with a new history entry, and calls
// processFrame().
class I_VCDFillWorldState {
 public:
  virtual ~I_VCDFillWorldState() = default;

  // Drops the last frame's maps and alarms and tells the detectors the frame size and the camera's position.
  virtual void applyFrameSize() = 0;
  // Sends the events that the records' flags ask for, runs the detectors and ages the records.
  virtual void processFrame() = 0;

  virtual uint32_t& getCurrentTimeForWrite() = 0;
  // Sets the current time and notes that `syncRtpTime` stands for `time`.
  virtual void setTime(uint32_t rtpTime, uint32_t syncRtpTime, Time64 time) = 0;

  // Asking for one of these says that the frame has it.
  virtual VCDMotionMap& getMotionMapForWrite() = 0;
  virtual VCDBlockTrackingMapPolar& getFlowMapForWrite() = 0;
  virtual VCDAudioRecords& getAudioRecordsForWrite() = 0;
  // Null for an index out of range.
  virtual VCDAudioAiAlarmEvent* getAudioRecordForWrite(uint32_t index) = 0;
  virtual uint32_t& getAlarmWordForWrite() = 0;

  virtual VCDCrowdDensity& getCrowdMapForWrite() = 0;
  virtual VCDDomeInfo& getDomeInfoForWrite() = 0;

  // Those that make a record announce it by an event. They give null when there is no room and for the id 0xFFFFFFFF.
  //
  // Gives the object of that id its box; one that is unknown, or has expired at `time`, starts anew.
  virtual C_VCDObjectState* createObjectState(uint32_t id, const VCDRectangle& box, uint32_t time) = 0;
  virtual C_VCDObjectState* findObject(uint32_t id) = 0;
  // The new...() forms are for ids that are not in use.
  virtual C_VCDObjectState* newObject(uint32_t id) = 0;
  virtual C_VCDObjectState* newFace(uint32_t id) = 0;
  virtual C_VCDObjectState* findOrCreateFace(uint32_t id) = 0;
  virtual void updateObjectDetectors(uint32_t id) = 0;

  // Replaces the list of the object that it names, if that is known. Detectors judge it at `frameTime`, the time of the
  // frame that has brought it, whatever the list's own time stamp says.
  virtual void setObjectAttributes(uint32_t frameTime, const C_VCDAttributeList& list) = 0;
  // Null while the object has no list.
  virtual C_VCDAttributeList* findObjectAttributes(uint32_t id) = 0;

  // The records that the frame has brought so far.
  virtual void setObjectCount(uint32_t count) = 0;
  virtual uint32_t getObjectCount() const = 0;
  virtual void setFaceCount(uint32_t count) = 0;
  virtual uint32_t getFaceCount() const = 0;

  // An all-zero box is replaced by that of the object.
  virtual void sendVcaEvent(uint32_t time, uint32_t eventId, uint32_t objectId, uint32_t subId, const VCDRectangle& box,
                            uint8_t videoSource, uint32_t objectClass) = 0;
  virtual bool isRuleEngineSet() const = 0;
};
