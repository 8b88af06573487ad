#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/config/bit_arrays.h"

// What a device says about itself.

// A set of 128 numbered capabilities. Only those that differ from the defaults travel, and only numbers 1 to 25 are
// written. Reading changes just the ones that the section names.
struct DeviceCapability {
  std::array<uint32_t, 4> words{};

  static DeviceCapability defaults();
  bool has(uint8_t capability) const { return testWordBit(words, capability); }
  void set(uint8_t capability, bool value = true) { setWordBit(words, capability, value); }

  bool operator==(const DeviceCapability&) const = default;
};
bool decodeVCAConfigDeviceCapability(C_VCDBitReader& reader, DeviceCapability& capabilities);
bool writeVCAConfigDeviceCapability(C_VCDBitWriter& writer, const DeviceCapability& capabilities);

struct VCAConfigSupportedTasks {
  uint8_t value = 0;
  uint8_t count = 0;
  std::array<uint8_t, 32> tasks{};
};
bool decodeVCAConfigSupportedTasks(C_VCDBitReader& reader, VCAConfigSupportedTasks& supported);
bool writeVCAConfigSupportedTasks(C_VCDBitWriter& writer, const VCAConfigSupportedTasks& supported);

// AlarmBitMask: a count and that many bytes. More than `room` holds are refused.
bool decodeVCAConfigByteList(C_VCDBitReader& reader, std::span<uint8_t> room, uint8_t& count);
bool writeVCAConfigByteList(C_VCDBitWriter& writer, std::span<const uint8_t> bytes);

inline bool writeVCAConfigLimits(C_VCDBitWriter& writer, uint8_t limits) { return writer.putU8(limits); }

struct VCAConfigAutoTrackerInfo {
  uint16_t value1 = 0;
  uint32_t value2 = 0;
  uint8_t nameLength = 0;
  std::array<char, 64> name{};  // NUL-terminated; a longer name is cut
};
bool decodeVCAConfigAutoTrackerInfo(C_VCDBitReader& reader, VCAConfigAutoTrackerInfo& info);

struct VCAConfigTrafficDetectorIds {
  uint8_t count = 0;
  std::array<uint32_t, 16> ids{};  // further ones are dropped
};
bool decodeVCAConfigTrafficDetectorIds(C_VCDBitReader& reader, VCAConfigTrafficDetectorIds& list);
