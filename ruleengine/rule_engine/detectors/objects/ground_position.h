#pragma once

#include <cstdint>
#include <optional>

#include "ruleengine/vcd/stream/payloads/object_properties.h"

// As much of an object's global position as distances on the ground need.
struct GroundPosition {
  GroundPosition() = default;
  explicit GroundPosition(const VCDCurrentGlobalPosition& position)
      : flags(position.flags),
        x(position.x),
        y(position.y),
        latitude(static_cast<int32_t>(position.latitude >> 32)),
        longitude(static_cast<int32_t>(position.longitude >> 32)) {}

  uint8_t flags = 0;  // those of VCDCurrentGlobalPosition; 0 without a position
  int32_t x = 0;      // 1/65536 m
  int32_t y = 0;
  int32_t latitude = 0;  // 180 degrees are 2^31
  int32_t longitude = 0;
};

// In 1/65536 m. Nothing for positions without a common kind of coordinates, or too far apart for the result.
std::optional<int32_t> groundDistance(const GroundPosition& a, const GroundPosition& b);

// A configured radius in the same units, rounded down to 1/256 m.
constexpr int32_t groundRadius(uint16_t centimetres) { return centimetres * 256 / 100 * 256; }
