#pragma once

#include <cstdint>

#include "ruleengine/vcd/maps/cell_maps.h"

struct VCDMotionVector {
  bool operator==(const VCDMotionVector&) const = default;

  int16_t dx = 0;
  int16_t dy = 0;
};

// Levels 0 to 3 give the lengths 0, 8, 16 and 32.
VCDMotionVector polarToMotionVector(uint8_t direction, uint8_t level);

// The nearest direction and the level, in a cell marked as present. The zero vector has direction 0.
VCDPolarCell motionVectorToPolar(VCDMotionVector vector, uint16_t speedUnit);
// 0 at rest, 1 up to one speed unit, 2 up to 5/3 units, else 3.
uint8_t levelOfSquaredLength(uint32_t squaredLength, uint16_t speedUnit);

// Turns by the direction table, which is negated and scales by 4, and derives dy from the new dx. This is no true
// rotation, but peers compute it this way.
VCDMotionVector rotateByDirection(VCDMotionVector vector, uint8_t direction);

// Both touch only the cells of the source's grid. Every converted polar cell gets its alarm bit set.
void toPolarMap(const VCDBlockTrackingMap& source, VCDBlockTrackingMapPolar& target);
void toBlockTrackingMap(const VCDBlockTrackingMapPolar& source, VCDBlockTrackingMap& target);
