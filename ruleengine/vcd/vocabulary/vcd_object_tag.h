#pragma once

#include <cstdint>

// What a property inside an object record carries. A stream may hold ids that are not listed here.
enum VCDObjectTag : uint8_t {
  VCD_ObjectMotionTag = 0,
  VCD_ObjectStatisticsTag = 1,
  VCD_ObjectSplitInfoTag = 2,
  VCD_ObjectMergeInfoTag = 3,
  VCD_ObjectCurrentShapeTag = 4,
  VCD_ObjectFirstShapeTag = 5,
  VCD_ObjectClassTag = 6,
  VCD_ObjectColorHistogramTag = 7,
  VCD_ObjectHSVHistogramTag = 8,
  VCD_ObjectGlobalPositionTag = 9,
  VCD_ObjectRawFeaturesTag = 10,
  VCD_ObjectConcurrentIdTag = 16,
  VCD_ObjectCurrentPolygonShapeTag = 18,
  VCD_ObjectFirstPolygonShapeTag = 19,
  VCD_ObjectCurrentGlobalPositionTag = 20,
  VCD_ObjectGreyHistogramTag = 21,
  VCD_ObjectVelocityTag = 22,    // metric motion
  VCD_ObjectViewedAreaTag = 23,  // metric size
  VCD_ObjectVideoSourceTag = 24,
  VCD_ObjectPathTag = 25,
  VCD_ObjectDetectorInfoTag = 26,
  VCD_ObjectHadAlarmTag = 27,
  VCD_ObjectCurrentGlobalPositionPrecisionTag = 28,
  VCD_Object3DBoundingBoxInfoTag = 29,
  VCD_ObjectPropertiesExtensionTag = 30,
  VCD_ObjectResearchTag = 0x70,
  VCD_ObjectResearchGroundTruthIdTag = 0x71,
};

// The bits of an object record's flag byte.
namespace VCDObjectFlag {
constexpr uint8_t PostAlarm = 0x80;
constexpr uint8_t Alarm = 0x40;
constexpr uint8_t Idle = 0x20;  // the record's header also holds the extra value
constexpr uint8_t Removed = 0x10;
constexpr uint8_t SplitOff = 0x08;
constexpr uint8_t StartTrack = 0x04;
constexpr uint8_t DomeTracking = 0x02;
constexpr uint8_t LostDomeTracking = 0x01;

constexpr bool isIdle(uint8_t flags) { return (flags & Idle) != 0; }
constexpr bool isRemoved(uint8_t flags) { return (flags & Removed) != 0; }
constexpr bool isSplitOff(uint8_t flags) { return (flags & SplitOff) != 0; }
}  // namespace VCDObjectFlag
