#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/config/sections/config_point.h"

// The camera's calibration. Nothing here computes with it, so most values have only a number for a name and are carried
// through unchanged. A has... flag says whether the values of its name travel; those that do not are left alone.

// A shape that the operator has measured in the picture.
struct VCAConfigCalibrationItem {
  // Kinds 1 to 3 have two points, 4 and 5 three. No other kind can be read or written.
  static constexpr uint8_t kFirstKind = 1;
  static constexpr uint8_t kFixedAngleKind = 4;  // its value does not travel: it is always kFixedAngle
  static constexpr uint8_t kLastKind = 5;
  static constexpr uint32_t kFixedAngle = 1391329024;

  VCAConfigCalibrationItem() = default;
  explicit VCAConfigCalibrationItem(uint8_t itemKind) : kind(itemKind) {}
  VCAConfigCalibrationItem(uint8_t itemKind, VCAConfigPoint p0, VCAConfigPoint p1, uint32_t itemValue)
      : VCAConfigCalibrationItem(itemKind, p0, p1, {}, itemValue) {}
  VCAConfigCalibrationItem(uint8_t itemKind, VCAConfigPoint p0, VCAConfigPoint p1, VCAConfigPoint p2,
                           uint32_t itemValue)
      : kind(itemKind), points{p0, p1, p2}, value(itemValue) {}
  VCAConfigCalibrationItem(VCAConfigPoint p0, VCAConfigPoint p1, VCAConfigPoint p2)
      : VCAConfigCalibrationItem(kFixedAngleKind, p0, p1, p2, kFixedAngle) {}

  void setValueFromAngle(float radians);

  uint8_t kind = 0;
  std::array<VCAConfigPoint, 3> points{};
  uint32_t value = 0;  // an angle: 2^32 = one turn

  bool operator==(const VCAConfigCalibrationItem&) const = default;
};
bool decodeVCAConfigCalibrationItem(C_VCDBitReader& reader, VCAConfigCalibrationItem& item);
bool writeVCAConfigCalibrationItem(C_VCDBitWriter& writer, const VCAConfigCalibrationItem& item);

// AdditionalCalibrationInformation.
struct VCAConfigAdditionalCalibration {
  uint8_t first = 0;  // the bytes before and behind the items
  uint8_t last = 0;
  std::vector<VCAConfigCalibrationItem> items;  // at most 255; none after one failed to be read

  VCAConfigCalibrationItem& itemAt(size_t index) { return items[index]; }
  void resetItems(size_t count) { items.assign(count, {}); }

  bool operator==(const VCAConfigAdditionalCalibration&) const = default;
};
bool decodeVCAConfigAdditionalCalibration(C_VCDBitReader& reader, VCAConfigAdditionalCalibration& calibration);
bool writeVCAConfigAdditionalCalibration(C_VCDBitWriter& writer, const VCAConfigAdditionalCalibration& calibration);

using VCAConfigWordPair = std::array<uint32_t, 2>;

struct VCAConfigCalibrationPoints {
  uint16_t count = 0;
  uint16_t extra = 0;
  std::array<VCAConfigPoint, 64> points{};

  bool operator==(const VCAConfigCalibrationPoints&) const = default;
};

struct VCAConfigCameraSettings {
  bool calibrated = false;
  uint8_t mode = 0;  // 3 bits
  bool hasPair1 = false;
  VCAConfigWordPair pair1{};
  bool hasValue = false;  // only GlobalCameraSettings obeys it; CameraSettings sends the value with pair1
  uint32_t value = 0;
  bool hasPair2 = false;
  VCAConfigWordPair pair2{};
  bool hasPair3 = false;
  VCAConfigWordPair pair3{};
  bool hasSeries = false;  // in CameraSettings the series is pair4
  VCAConfigWordPair pair4{};
  bool hasPoints = false;  // only GlobalCameraSettings carries the points themselves
  VCAConfigCalibrationPoints points;

  bool operator==(const VCAConfigCameraSettings&) const = default;
};
bool decodeVCAConfigCameraSettings(C_VCDBitReader& reader, VCAConfigCameraSettings& settings);
bool writeVCAConfigCameraSettings(C_VCDBitWriter& writer, const VCAConfigCameraSettings& settings);

struct VCAConfigGlobalCameraSettings : VCAConfigCameraSettings {
  uint8_t seriesCount = 0;
  std::array<uint32_t, 16> series{};
  bool hasPair5 = false;
  VCAConfigWordPair pair5{};
  bool hasValue2 = false;
  uint32_t value2 = 0;
  bool hasValue3 = false;
  uint32_t value3 = 0;

  bool operator==(const VCAConfigGlobalCameraSettings&) const = default;
};
bool decodeVCAConfigGlobalCameraSettings(C_VCDBitReader& reader, VCAConfigGlobalCameraSettings& settings);
bool writeVCAConfigGlobalCameraSettings(C_VCDBitWriter& writer, const VCAConfigGlobalCameraSettings& settings);

// CameraSettingsWorldSystem and GlobalCameraWorldCoordinateSystem: the camera's place in up to two coordinate systems.
struct VCAConfigCameraSettingsWorldSystem {
  bool hasFirst = false;
  std::array<uint32_t, 4> first{};
  bool hasSecond = false;
  uint32_t second1 = 0;
  uint64_t second2 = 0;
  uint64_t second3 = 0;
  uint32_t second4 = 0;
  bool hasExtras = false;  // for each system that is present
  VCAConfigWordPair firstExtra{};
  VCAConfigWordPair secondExtra{};

  bool operator==(const VCAConfigCameraSettingsWorldSystem&) const = default;
};
bool decodeVCAConfigCameraSettingsWorldSystem(C_VCDBitReader& reader, VCAConfigCameraSettingsWorldSystem& settings);
bool writeVCAConfigCameraSettingsWorldSystem(C_VCDBitWriter& writer,
                                             const VCAConfigCameraSettingsWorldSystem& settings);

struct VCAConfigInteriorCameraCalibration {
  bool flag = true;
  bool hasMode = false;
  uint8_t mode = 0;  // 3 bits
  bool hasPair1 = false;
  VCAConfigWordPair pair1{};
  bool hasValue = false;
  uint32_t value = 0;
  bool hasPair2 = false;
  VCAConfigWordPair pair2{};
  bool hasPair3 = false;
  VCAConfigWordPair pair3{};
  bool hasPoints = false;  // the points themselves never travel
  VCAConfigCalibrationPoints points;
  bool hasLevel = false;
  uint8_t level = 0;  // 4 bits
  VCAConfigWordPair levelPair{};

  bool operator==(const VCAConfigInteriorCameraCalibration&) const = default;
};
bool decodeVCAConfigInteriorCameraCalibration(C_VCDBitReader& reader, VCAConfigInteriorCameraCalibration& settings);
bool writeVCAConfigInteriorCameraCalibration(C_VCDBitWriter& writer,
                                             const VCAConfigInteriorCameraCalibration& settings);
