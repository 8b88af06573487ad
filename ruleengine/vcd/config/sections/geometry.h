#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/ptz/ptz_transform_ifc.h"

// The fields, lines and routes of the rule engine. A point count outside the limits of its kind, and a debounce time
// longer than kMaxDebounceTicks, are refused.

// Which part of an object counts. Without a flag it is the object's position.
namespace GeometryOption {
inline constexpr uint8_t Covering = 0x01;  // with BoundingBox: the box must be covered, not just touched
inline constexpr uint8_t BoundingBox = 0x02;
inline constexpr uint8_t FootPoint = 0x04;
}  // namespace GeometryOption

template <size_t MinPoints, size_t MaxPoints>
struct VCAConfigGeometry {
  static constexpr uint32_t kMaxDebounceTicks = 23'039'824;  // 255.998 s, the longest in 16 bits of 1/256 s
  static constexpr size_t kMinPoints = MinPoints;
  static constexpr size_t kMaxPoints = MaxPoints;
  static constexpr size_t kMaxWorkPoints = 2 * MaxPoints;  // clipping adds points

  uint16_t id = 0;
  uint32_t debounceTicks = 0;
  uint8_t options = 0;  // GeometryOption

  // As configured: 32768 spans the picture, but a blob may hold any value.
  uint8_t pointCount = 0;
  std::array<int32_t, kMaxPoints> x{};
  std::array<int32_t, kMaxPoints> y{};

  // The user's to scale and clip. Reading fills them with the configured points; they are never written.
  uint8_t workPointCount = 0;
  std::array<int32_t, kMaxWorkPoints> workX{};
  std::array<int32_t, kMaxWorkPoints> workY{};

  // Where the camera looked when the geometry was drawn. A zoom of 0 means that it is not known.
  PTZPosition position;
};

// ImageArea: a field.
struct VCAConfigImageArea : VCAConfigGeometry<3, 16> {
  uint8_t areaMode = 0;
};
bool decodeVCAConfigImageArea(C_VCDBitReader& reader, VCAConfigImageArea& area);
bool writeVCAConfigImageArea(C_VCDBitWriter& writer, const VCAConfigImageArea& area);

// LineSettings.
struct VCAConfigLineSettings : VCAConfigGeometry<2, 16> {
  uint8_t direction = 0;  // 0 either way, 1 and 2 one way each
};
bool decodeVCAConfigLineSettings(C_VCDBitReader& reader, VCAConfigLineSettings& line);
bool writeVCAConfigLineSettings(C_VCDBitWriter& writer, const VCAConfigLineSettings& line);

// TrackSettings: a route.
struct VCAConfigTrackSettings : VCAConfigGeometry<2, 8> {
  uint8_t direction = 0;      // 0 either way, 1 forward, 2 backward
  uint8_t minPercentage = 0;  // of the route that an object must cover
  uint8_t maxGap = 0;         // percent of the route

  // The corridor's width at each point, in the units of x.
  std::array<uint16_t, kMaxPoints> distance{};
  std::array<uint16_t, kMaxWorkPoints> workDistance{};
};
bool decodeVCAConfigTrackSettings(C_VCDBitReader& reader, VCAConfigTrackSettings& route);
bool writeVCAConfigTrackSettings(C_VCDBitWriter& writer, const VCAConfigTrackSettings& route);
