#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/vcd/config/sections/masks.h"

// The man-overboard analysis. Its start regions are a VCAConfigRegionList.

struct VCAConfigManOverboardDetection : VCAConfigOutline<35> {
  bool flag = false;
  uint8_t value1 = 0;  // 7 bits
  // Older sections end after the outline: missing or broken polygons read as none, a missing value2 as 0.
  VCAConfigPolygonList polygons;
  uint16_t value2 = 0;

  bool operator==(const VCAConfigManOverboardDetection&) const = default;
};
bool decodeVCAConfigManOverboardDetection(C_VCDBitReader& reader, VCAConfigManOverboardDetection& settings);
bool writeVCAConfigManOverboardDetection(C_VCDBitWriter& writer, const VCAConfigManOverboardDetection& settings);

struct VCAConfigManOverboardCameraSettings {
  static constexpr size_t kMaxPairs = 3;

  // From bit 7 down to bit 3: values[0], values[1], values[2], values[3] and [4], values[5] and [6] travel.
  uint8_t flags = 0;
  std::array<uint32_t, 7> values{};
  uint8_t count = 0;
  std::array<VCAConfigPoint, kMaxPairs> pointsA{};
  std::array<VCAConfigPoint, kMaxPairs> pointsB{};

  bool operator==(const VCAConfigManOverboardCameraSettings&) const = default;
};
bool decodeVCAConfigManOverboardCameraSettings(C_VCDBitReader& reader, VCAConfigManOverboardCameraSettings& settings);
bool writeVCAConfigManOverboardCameraSettings(C_VCDBitWriter& writer,
                                              const VCAConfigManOverboardCameraSettings& settings);
