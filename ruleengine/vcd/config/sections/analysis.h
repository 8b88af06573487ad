#pragma once

#include <cstdint>

#include "ruleengine/vcd/config/sections/masks.h"

// How the camera's analyses watch the scene. Each record is named after its section. A field that has only a number
// for a name is the camera's to interpret and is carried through unchanged.

struct VCAConfigSettingsBlockBasedVMD {
  uint16_t width = 0;  // of the frame on which the motion detection works
  uint16_t height = 0;
  uint8_t value1 = 0;
  uint16_t value2 = 0;
  uint16_t value3 = 0;
  VCAConfigSensitivityMask mask;

  bool operator==(const VCAConfigSettingsBlockBasedVMD&) const = default;
};
bool decodeVCAConfigSettingsBlockBasedVMD(C_VCDBitReader& reader, VCAConfigSettingsBlockBasedVMD& settings);
bool writeVCAConfigSettingsBlockBasedVMD(C_VCDBitWriter& writer, const VCAConfigSettingsBlockBasedVMD& settings);

struct VCAConfigSettingsCrowdAnalysis {
  uint16_t width = 0;  // of the frame
  uint16_t height = 0;
  VCAConfigSensitivityMask mask;

  bool operator==(const VCAConfigSettingsCrowdAnalysis&) const = default;
};
bool decodeVCAConfigSettingsCrowdAnalysis(C_VCDBitReader& reader, VCAConfigSettingsCrowdAnalysis& settings);
bool writeVCAConfigSettingsCrowdAnalysis(C_VCDBitWriter& writer, const VCAConfigSettingsCrowdAnalysis& settings);

struct VCAConfigExtendedSettingsObjectBasedVCA {
  static constexpr uint8_t kValue1Counts = 0x80;

  uint8_t flags = 0;
  uint16_t value1 = 0;
  uint8_t mode = 0;        // this and what follows read as 0 when the payload ends before them
  bool hasValue2 = false;  // value3 travels with value2
  uint8_t value2 = 0;
  uint8_t value3 = 0;

  // Values that their flag switches off are not compared.
  bool operator==(const VCAConfigExtendedSettingsObjectBasedVCA& other) const;
};
bool decodeVCAConfigExtendedSettingsObjectBasedVCA(C_VCDBitReader& reader,
                                                   VCAConfigExtendedSettingsObjectBasedVCA& settings);
bool writeVCAConfigExtendedSettingsObjectBasedVCA(C_VCDBitWriter& writer,
                                                  const VCAConfigExtendedSettingsObjectBasedVCA& settings);
// Writes every value, whatever hasValue2 says.
bool writeVCAConfigExtendedSettingsAll(C_VCDBitWriter& writer, const VCAConfigExtendedSettingsObjectBasedVCA& settings);

struct VCAConfigObjectSizeSettings {
  uint16_t value1 = 0;
  uint16_t value2 = 0;
  bool hasMore = false;
  uint16_t value3 = 0;
  uint16_t value4 = 0;

  bool operator==(const VCAConfigObjectSizeSettings&) const = default;
};
bool decodeVCAConfigObjectSizeSettings(C_VCDBitReader& reader, VCAConfigObjectSizeSettings& settings);
bool writeVCAConfigObjectSizeSettings(C_VCDBitWriter& writer, const VCAConfigObjectSizeSettings& settings);

struct VCAConfigBlockTrackingSettings {
  uint8_t mode = 0;
  bool flag1 = false;
  uint16_t value1 = 0;  // 15 bits
  bool flag2 = false;
  uint16_t value2 = 0;  // 15 bits

  bool operator==(const VCAConfigBlockTrackingSettings&) const = default;
};
bool decodeVCAConfigBlockTrackingSettings(C_VCDBitReader& reader, VCAConfigBlockTrackingSettings& settings);
bool writeVCAConfigBlockTrackingSettings(C_VCDBitWriter& writer, const VCAConfigBlockTrackingSettings& settings);

struct VCAConfigIdleObjectDetectionSettings {
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  uint16_t value = 0;
  bool hasMore = false;
  std::array<uint16_t, 5> more{};

  bool operator==(const VCAConfigIdleObjectDetectionSettings&) const = default;
};
bool decodeVCAConfigIdleObjectDetectionSettings(C_VCDBitReader& reader, VCAConfigIdleObjectDetectionSettings& settings);
bool writeVCAConfigIdleObjectDetectionSettings(C_VCDBitWriter& writer,
                                               const VCAConfigIdleObjectDetectionSettings& settings);

struct VCAConfigTrackingSettings {
  uint8_t mode = 0;
  bool hasValue = true;
  uint8_t value = 0;

  bool operator==(const VCAConfigTrackingSettings& other) const {
    return mode == other.mode && hasValue == other.hasValue && (!hasValue || value == other.value);
  }
};
bool decodeVCAConfigTrackingSettings(C_VCDBitReader& reader, VCAConfigTrackingSettings& settings);
bool writeVCAConfigTrackingSettings(C_VCDBitWriter& writer, const VCAConfigTrackingSettings& settings);

struct VCAConfigNoiseSuppresionSettings {
  bool flag1 = false;
  bool flag2 = false;

  bool operator==(const VCAConfigNoiseSuppresionSettings&) const = default;
};
bool decodeVCAConfigNoiseSuppresionSettings(C_VCDBitReader& reader, VCAConfigNoiseSuppresionSettings& settings);
bool writeVCAConfigNoiseSuppresionSettings(C_VCDBitWriter& writer, const VCAConfigNoiseSuppresionSettings& settings);

struct VCAConfigHeadDetectionSettings {
  uint8_t value1 = 0;
  uint8_t value2 = 0;

  bool operator==(const VCAConfigHeadDetectionSettings&) const = default;
};
bool decodeVCAConfigHeadDetectionSettings(C_VCDBitReader& reader, VCAConfigHeadDetectionSettings& settings);
bool writeVCAConfigHeadDetectionSettings(C_VCDBitWriter& writer, const VCAConfigHeadDetectionSettings& settings);

// FlameDetectionSettings and SmokeDetectionSettings.
struct VCAConfigFireDetectionSettings {
  bool flag = false;
  uint8_t mode = 0;  // 2 bits
  uint16_t value1 = 0;
  uint8_t value2 = 0;
};
bool decodeVCAConfigFireDetectionSettings(C_VCDBitReader& reader, VCAConfigFireDetectionSettings& settings);
bool writeVCAConfigFireDetectionSettings(C_VCDBitWriter& writer, const VCAConfigFireDetectionSettings& settings);

// Two sections share this record, each touching only its own field.
struct VCAConfigObjectOutputSettings {
  uint8_t outputFlags = 0xFF;  // ObjectOutputSettings
  bool trafficFlag = false;    // TrafficDetector

  bool operator==(const VCAConfigObjectOutputSettings&) const = default;
};
bool decodeVCAConfigTrafficDetector(C_VCDBitReader& reader, VCAConfigObjectOutputSettings& settings);
bool writeVCAConfigTrafficDetector(C_VCDBitWriter& writer, const VCAConfigObjectOutputSettings& settings);
