#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/shape/geometry.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

// The payloads of an object's properties. A decoder that gives false has left its record alone.

struct VCDObjectMotion {
  static constexpr uint32_t kTicksPerDurationUnit = 600;

  int16_t dx = 0;  // 1/16 pixel
  int16_t dy = 0;
  uint32_t duration = 0;  // 90 kHz ticks; 0 when the camera does not say

  bool operator==(const VCDObjectMotion&) const = default;
};
bool decodeVCDObjectMotion(C_VCDBitReader& reader, VCDObjectMotion& motion);

// Both in quarters.
struct VCDObjectStatistics {
  uint16_t textureDeviation = 0;
  uint16_t signalDeviation = 0;

  bool operator==(const VCDObjectStatistics&) const = default;
};
bool decodeVCDObjectStatistics(C_VCDBitReader& reader, VCDObjectStatistics& statistics);

bool decodeVCDObjectClass(C_VCDBitReader& reader, C_VCAProbabilisticClass& objectClass);

// Which trained detector has found the object.
struct VCDDetectorInfo {
  uint32_t detectorId = 0;
  uint8_t type = 0;
  uint32_t certainty = 0;

  bool operator==(const VCDDetectorInfo&) const = default;
};
bool decodeVCDDetectorInfo(C_VCDBitReader& reader, VCDDetectorInfo& info);

// A position in metres or, when it is geographic, as latitude and longitude in degrees and height in metres.
struct VCDGlobalPosition {
  static constexpr uint8_t kGeographic = 0x01;
  static constexpr uint8_t kHasZ = 0x02;
  static constexpr uint8_t kHasZExtent = 0x04;  // counts only together with kHasZ
  static constexpr uint8_t kHasEllipse = 0x08;

  // Exact for every coordinate that fits into a float's mantissa.
  static constexpr float fromMetricUnits(int32_t units) { return static_cast<float>(units) * 0x1p-6f; }
  static constexpr float fromGeographicUnits(int32_t units) { return static_cast<float>(units) * 0x1p-23f; }

  float x = 0;
  float y = 0;
  float ellipseA = 0;  // 0 to 5.1, like ellipseB and zExtent
  float ellipseB = 0;
  float ellipseAngle = 0;  // radians
  float z = 0;
  float zExtent = 0;
  uint8_t flags = 0;

  bool operator==(const VCDGlobalPosition&) const = default;
};
// The encoder counts a full turn as 256 units and the decoder half a turn, as peers do: a round trip halves the angle.
bool decodeVCDGlobalPosition(C_VCDBitReader& reader, VCDGlobalPosition& position);
bool encodeVCDGlobalPosition(C_VCDBitWriter& writer, const VCDGlobalPosition& position);

struct VCDCurrentGlobalPosition {
  static constexpr uint8_t kHasCartesian = 0x01;
  static constexpr uint8_t kHasGeographic = 0x02;

  uint8_t flags = 0;
  int32_t x = 0;  // 1/65536 m, like y, z and height
  int32_t y = 0;
  int32_t z = 0;
  int64_t latitude = 0;  // 180 degrees are 2^63
  int64_t longitude = 0;
  int32_t height = 0;

  bool hasCartesian() const { return (flags & kHasCartesian) != 0; }
  bool hasGeographic() const { return (flags & kHasGeographic) != 0; }
  bool operator==(const VCDCurrentGlobalPosition&) const = default;
};
bool decodeVCDCurrentGlobalPosition(C_VCDBitReader& reader, VCDCurrentGlobalPosition& position);

// Width and height come together or not at all.
struct VCDMetricSize {
  std::optional<uint16_t> height;  // 1/100 m
  std::optional<uint16_t> width;
  std::optional<uint16_t> area;  // 1/100 m^2

  bool operator==(const VCDMetricSize&) const = default;
};
bool decodeVCDMetricSize(C_VCDBitReader& reader, VCDMetricSize& size);

struct VCDVideoSourceInfo {
  uint8_t line = 0;
  bool shapeOutside = false;
  bool thermal = false;

  bool operator==(const VCDVideoSourceInfo&) const = default;
};
bool decodeVCDVideoSourceInfo(C_VCDBitReader& reader, VCDVideoSourceInfo& info);

// The way an object has come. Of a longer one the first points are kept.
struct VCDObjectPath {
  uint32_t startTime = 0;
  std::array<VCDPoint, 50> points{};
  uint16_t count = 0;

  std::span<const VCDPoint> usedPoints() const { return {points.data(), count}; }
};
bool decodeVCDObjectPath(C_VCDBitReader& reader, VCDObjectPath& path);

struct VCD3DBoundingBox {
  static constexpr uint8_t kHasWidth = 0x80;
  static constexpr uint8_t kHasLength = 0x40;
  static constexpr uint8_t kHasHeight = 0x20;
  static constexpr uint8_t kHasCartesianAngle = 0x10;
  static constexpr uint8_t kHasGeodeticAngle = 0x08;
  static constexpr uint8_t kHasDeviations = 0x04;

  struct Fields {
    uint16_t width = 0;
    uint16_t length = 0;
    uint16_t height = 0;
    uint8_t cartesianAngle = 0;  // a full turn is 256
    uint8_t geodeticAngle = 0;

    bool operator==(const Fields&) const = default;
  };

  uint8_t flags = 0;
  Fields values;      // lengths in 1/100 m
  Fields deviations;  // lengths in 1/200 m

  bool operator==(const VCD3DBoundingBox&) const = default;
};
bool decodeVCD3DBoundingBox(C_VCDBitReader& reader, VCD3DBoundingBox& box);

// The bits of the properties extension, a single byte.
namespace VCDPropertiesExtension {
constexpr uint8_t Stationary = 0x80;
}  // namespace VCDPropertiesExtension
