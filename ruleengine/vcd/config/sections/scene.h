#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/vcd/config/sections/masks.h"
#include "ruleengine/vcd/ptz/ptz_transform_ifc.h"

// The frame and how the camera looks at the scene. A field that has only a number for a name is the camera's to
// interpret and is carried through unchanged.

struct VCAConfigFrameResolution {
  uint16_t width = 0;
  uint16_t height = 0;

  bool operator==(const VCAConfigFrameResolution&) const = default;
};
bool decodeVCAConfigFrameResolution(C_VCDBitReader& reader, VCAConfigFrameResolution& frame);
bool writeVCAConfigFrameResolution(C_VCDBitWriter& writer, const VCAConfigFrameResolution& frame);

struct VCAConfigCameraParameters {
  static constexpr uint8_t kExtendedBlock = 0x80;

  uint32_t tilt = 0;  // angles: 2^32 = one turn
  uint32_t roll = 0;
  uint32_t height = 0;  // above the ground, Q16
  uint32_t xScale = 0;  // the frame's extent over the focal length, Q24
  uint32_t yScale = 0;

  // Only in SettingsObjectBasedVCA2.
  uint8_t blockFlags = 0;
  std::array<uint32_t, 4> extendedBlock{};
  std::array<uint32_t, 2> firstPair{};  // each pair is read only when the block's length covers it
  std::array<uint32_t, 2> secondPair{};

  bool hasExtendedBlock() const { return (blockFlags & kExtendedBlock) != 0; }

  bool operator==(const VCAConfigCameraParameters&) const = default;
};

// The first form carries focal lengths in pixels in the place of the scales, so it needs the frame. A focal length or
// scale of 0, or one that does not fit its word, is refused.
bool decodeVCAConfigCameraParameters(C_VCDBitReader& reader, VCAConfigCameraParameters& camera,
                                     VCAConfigFrameResolution frame);
bool writeVCAConfigCameraParameters(C_VCDBitWriter& writer, const VCAConfigCameraParameters& camera,
                                    VCAConfigFrameResolution frame);
bool decodeVCAConfigCameraParameters2(C_VCDBitReader& reader, VCAConfigCameraParameters& camera);
bool writeVCAConfigCameraParameters2(C_VCDBitWriter& writer, const VCAConfigCameraParameters& camera);

// SettingsObjectBasedVCA and SettingsObjectBasedVCA2.
struct VCAConfigSettingsObjectBasedVCA {
  static constexpr uint8_t kMaskPresent = 0x80;

  uint16_t width = 0;  // of the frame
  uint16_t height = 0;
  uint16_t value1 = 0;
  uint16_t value2 = 0;
  VCAConfigCameraParameters camera;
  uint8_t flags = 0;
  VCAConfigSensitivityMask mask;

  bool hasMask() const { return (flags & kMaskPresent) != 0; }

  bool operator==(const VCAConfigSettingsObjectBasedVCA&) const = default;
};
// The first form always writes the mask, and is good without one when it is read.
bool decodeVCAConfigSettingsObjectBasedVCA(C_VCDBitReader& reader, VCAConfigSettingsObjectBasedVCA& settings);
bool writeVCAConfigSettingsObjectBasedVCA(C_VCDBitWriter& writer, const VCAConfigSettingsObjectBasedVCA& settings);
bool decodeVCAConfigSettingsObjectBasedVCA2(C_VCDBitReader& reader, VCAConfigSettingsObjectBasedVCA& settings);
bool writeVCAConfigSettingsObjectBasedVCA2(C_VCDBitWriter& writer, const VCAConfigSettingsObjectBasedVCA& settings);

// domePTZPosition. It is only ever read.
bool decodeVCAConfigDomePTZPosition(C_VCDBitReader& reader, PTZPosition& position);
