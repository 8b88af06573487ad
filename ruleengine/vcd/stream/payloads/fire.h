#pragma once

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/shape/fire_detection_info.h"

// The tag payloads of the fire detector.

struct VCDFireAlarm {
  bool fire = false;
  bool smoke = false;
  bool illuminationOutOfRange = false;
  bool detectorTrouble = false;

  bool operator==(const VCDFireAlarm&) const = default;
};
bool decodeVCDFireAlarm(C_VCDBitReader& reader, VCDFireAlarm& alarm);

// The first forms have no candidate boxes, and leave that list alone.
bool decodeVCDFlameDetectionInfo(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info);
bool decodeVCDSmokeDetectionInfo(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info);

bool decodeVCDFlameDetectionInfo2(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info);
bool decodeVCDSmokeDetectionInfo2(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info);
// Only the alarm boxes, with which both second forms begin.
bool decodeVCDFireAlarmBoxes(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info);
