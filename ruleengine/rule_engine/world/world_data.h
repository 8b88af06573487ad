#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/rule_engine/scene/camera_model.h"
#include "ruleengine/rule_engine/scene/object_state.h"
#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/rule_engine/world/record_map.h"
#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/shape/fire_detection_info.h"
#include "ruleengine/vcd/stream/payloads/frame.h"

// The box of an event that has no place of its own.
inline constexpr VCDRectangle kFullPicture = {0, 0, geometry::kNormalizedSize, geometry::kNormalizedSize};

// What the parts of the world state have in common: the scene as of the current frame, and the way out for events.
struct VCDWorldData {
  static constexpr uint32_t kObjectSlots = 1024;
  static constexpr uint32_t kFaceSlots = 64;

  explicit VCDWorldData(C_EventSink& eventSink) : events(eventSink) {}

  void setFrameSize(uint16_t newWidth, uint16_t newHeight);

  // Ticks from the record's newest entry to `time`.
  static int32_t ageOf(const C_VCDObjectState& record, uint32_t time) {
    return static_cast<int32_t>(time - record.newestEntry().time);
  }
  bool isCurrent(const C_VCDObjectState& record) const {
    constexpr int32_t kTolerance = 500;
    const int32_t age = ageOf(record, currentTime);
    return age > -kTolerance && age < kTolerance;
  }

  // An all-zero box is replaced by that of the object.
  void sendEvent(uint32_t time, uint32_t eventId, uint32_t objectId = 0, uint32_t subId = 0,
                 const VCDRectangle& box = kFullPicture, uint8_t videoSource = 0, uint32_t objectClass = 0) const;
  // With the object's box, video source and class.
  void sendObjectEvent(uint32_t time, uint32_t eventId, const C_VCDObjectState& object, uint32_t subId = 0) const;

  C_EventSink& events;

  uint32_t currentTime = 0;  // 90 kHz
  uint16_t width = 176;      // of the analysis frame
  uint16_t height = 144;
  bool resized = false;
  C_VCDCameraModel camera;

  C_VCDMapDynamic<C_VCDObjectState> objects;
  C_VCDMapDynamic<C_VCDObjectState> faces;

  uint16_t alarmWord = 0;  // as last turned into events
  bool motionPresent = false;
  bool flowPresent = false;
  VCDMotionMap motionMap;
  VCDBlockTrackingMapPolar flowMap;
  VCDCrowdDensity crowd;
  VCDDomeInfo dome;
  VCDAudioRecords audio;
  VCDFireAlarm fireAlarm;
  C_VCDFireDetectionInfo flame;
  C_VCDFireDetectionInfo smoke;
};
