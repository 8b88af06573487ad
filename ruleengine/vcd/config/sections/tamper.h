#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/vcd/config/sections/masks.h"

// The four generations of the tamper detector's section. The values are the camera's to interpret.

struct VCAConfigTamperHeader {
  uint8_t valueCount = 2;
  std::array<uint8_t, 4> values{};
  uint8_t value1 = 0;
  uint16_t value2 = 0;
  uint8_t value3 = 0;  // not in the first generation

  bool operator==(const VCAConfigTamperHeader&) const = default;
};
bool decodeVCAConfigTamperHeader(C_VCDBitReader& reader, VCAConfigTamperHeader& header);
bool writeVCAConfigTamperHeader(C_VCDBitWriter& writer, const VCAConfigTamperHeader& header);

// TamperDetection and TamperDetection2. Neither carries the mask's extension.
struct VCAConfigTamperDetection : VCAConfigTamperHeader {
  VCAConfigSensitivityMask mask;

  bool operator==(const VCAConfigTamperDetection&) const = default;
};
// The first generation does not carry the grid's size: set the mask's cols and rows before reading.
bool decodeVCAConfigTamperDetection(C_VCDBitReader& reader, VCAConfigTamperDetection& tamper);
bool writeVCAConfigTamperDetection(C_VCDBitWriter& writer, const VCAConfigTamperDetection& tamper);
bool decodeVCAConfigTamperDetection2(C_VCDBitReader& reader, VCAConfigTamperDetection& tamper);
bool writeVCAConfigTamperDetection2(C_VCDBitWriter& writer, const VCAConfigTamperDetection& tamper);

// TamperDetection3, which carries only the area's polygons, and TamperDetection4, which carries the whole area.
struct VCAConfigTamperDetection3 : VCAConfigTamperHeader {
  VCAConfigSensitiveArea area;

  bool operator==(const VCAConfigTamperDetection3&) const = default;
};
bool decodeVCAConfigTamperDetection3(C_VCDBitReader& reader, VCAConfigTamperDetection3& tamper);
bool writeVCAConfigTamperDetection3(C_VCDBitWriter& writer, const VCAConfigTamperDetection3& tamper);
bool decodeVCAConfigTamperDetection4(C_VCDBitReader& reader, VCAConfigTamperDetection3& tamper);
bool writeVCAConfigTamperDetection4(C_VCDBitWriter& writer, const VCAConfigTamperDetection3& tamper);
