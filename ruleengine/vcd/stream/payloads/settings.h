#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// The tag payloads that tell which configuration is in force.

using VCDConfigDigest = std::array<uint8_t, 16>;

struct VCDConfigInfo {
  uint8_t id = 0;  // the profile; in a hash tag what was hashed, 0 being the task script
  std::optional<VCDConfigDigest> digest = std::nullopt;

  bool operator==(const VCDConfigInfo&) const = default;
};
// Refuses a payload with anything but a whole digest behind the id.
bool decodeVCDConfigInfo(C_VCDBitReader& reader, VCDConfigInfo& info);
bool encodeVCDConfigInfo(C_VCDBitWriter& writer, const VCDConfigInfo& info);

// Fills the buffer with as much of the name as leaves room for a NUL, and with NULs behind it.
bool decodeVCDConfigName(C_VCDBitReader& reader, std::span<char16_t> name);
// Up to the first NUL.
bool encodeVCDConfigName(C_VCDBitWriter& writer, std::u16string_view name);

// One switch for each kind of sound.
struct VCDAudioAiConfig {
  uint8_t count = 0;
  std::array<bool, 3> flags{};

  void clear() { flags = {}; }
  bool operator==(const VCDAudioAiConfig&) const = default;
};
bool decodeVCDAudioAiConfig(C_VCDBitReader& reader, VCDAudioAiConfig& config);
bool encodeVCDAudioAiConfig(C_VCDBitWriter& writer, const VCDAudioAiConfig& config);
