#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The options of the geometry, detector or state definition that is being read. A fresh record holds the defaults.
// Ticks are those of the 90 kHz clock; coordinates and distances are in 1/32768 of the picture.
struct DefinitionRecord {
  static constexpr float kMaxVelocity = 80;
  static constexpr float kMaxPercent = 100;
  static constexpr float kMaxFlowLimit = 1024;  // seconds

  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t distance = 0;  // of a route's corridor
  };

  // In degrees.
  struct DirectionRange {
    float centre = 0;
    float halfWidth = 0;
  };

  struct Range {
    float low = 0;
    float high = 0;
  };

  // Points beyond the capacity, which no kind of geometry accepts, are dropped.
  void addPoint(int32_t x, int32_t y) {
    if (pointCount < points.size()) points[pointCount++] = {x, y};
  }

  // False when the bin's weight would pass 255.
  bool addWeight(uint32_t bin, uint32_t weight) {
    if (bin >= weights.size() || weight > uint32_t{UINT8_MAX} - weights[bin]) return false;
    weights[bin] = static_cast<uint8_t>(weights[bin] + weight);
    return true;
  }

  uint16_t number = 0;
  uint16_t fieldReference = 0;
  uint32_t debounceTicks = 0;
  uint32_t aggregationTicks = 0;
  uint32_t smoothingTicks = 0;

  // Lines, fields and routes.
  std::array<Point, 32> points{};
  uint8_t pointCount = 0;
  uint8_t direction = 0;
  uint8_t maxGap = 0;
  uint8_t minPercentage = 0;
  uint8_t anchor = 0;    // GeometryOption::BoundingBox or FootPoint
  uint8_t relation = 0;  // GeometryOption::Covering
  float pan = 0;         // mirrored, as the camera reports it
  float tilt = 0;
  float zoom = 0;

  // Flow, motion, crowd, sound and best-face detectors.
  DirectionRange firstDirection{0, 180};
  DirectionRange secondDirection;
  Range velocity{0, kMaxVelocity};
  Range activity{0, kMaxPercent};
  float flowLimit = 0;  // seconds over which a counter-flow detector learns the main direction
  float minSize = 0;
  std::optional<float> maxSize = kMaxPercent;  // absent for "*"
  float minConfidence = 0;
  float minScore = 0;  // 32768 is 100 %
  uint8_t soundType = 0;

  // Loitering and group detectors.
  uint16_t radius = 0;  // hundredths
  uint32_t detectorTicks = 0;
  uint16_t groupSize = 0;
  uint16_t groupMode = 0;

  // Colour histograms; the thresholds are hundredths of a percent.
  uint16_t similarity = 8000;
  uint16_t outlier = 0;
  std::array<uint8_t, 192> weights{};
};
