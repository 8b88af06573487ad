/*
 * Converts motion vectors to the direction and level of a polar cell and back, singly or for a
 * whole map. y grows downwards, so direction 8, upwards, has a negative dy. Going to polar loses
 * the exact length and the speed unit, and the way back puts fixed ones in their place.
 */
#include "ruleengine/vcd/maps/polar_vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kDirections = VCDPolarCell::kDirections;

// -1024 x cos(2 pi k / 32): direction 0 points to the left.
constexpr std::array<int16_t, kDirections> kDirectionTable = {
    -1024, -1004, -946, -851, -724, -569, -392, -200, 0, 200,  392,  569,  724,  851,  946,  1004,
    1024,  1004,  946,  851,  724,  569,  392,  200,  0, -200, -392, -569, -724, -851, -946, -1004};

// Puts the lengths 8, 16 and 32 back on the levels 1, 2 and 3.
constexpr uint16_t kPolarSpeedUnit = 12;

int32_t unitX(uint32_t direction) { return kDirectionTable[direction % kDirections]; }
// A quarter turn back in the table; the modulo in unitX() absorbs the wrap below 0. Direction 8
// reads entry 0, which is -1024.
int32_t unitY(uint32_t direction) { return unitX(direction - kDirections / 4); }

}  // namespace

VCDMotionVector polarToMotionVector(uint8_t direction, uint8_t level) {
  if (level == 0) return {};
  // 1024 shifted by 7, 6 or 5 gives 8, 16 or 32. The shift rounds down, so opposite directions can
  // differ by 1: -1004 >> 7 is -8, but 1004 >> 7 is 7.
  const uint32_t shift = 8 - std::min<uint32_t>(level, VCDPolarCell::kMaxLevel);
  return {static_cast<int16_t>(unitX(direction) >> shift), static_cast<int16_t>(unitY(direction) >> shift)};
}

uint8_t levelOfSquaredLength(uint32_t squaredLength, uint16_t speedUnit) {
  const uint64_t squaredUnit = uint64_t{speedUnit} * speedUnit;
  // Comparing squares avoids a root: 9 s > 25 u^2 means a length above 5/3 units. With unit 12,
  // the squares 64, 256 and 1024 give 1, 2 and 3. The products need 64 bits.
  return (squaredLength != 0) + (squaredLength > squaredUnit) + (uint64_t{9} * squaredLength > 25 * squaredUnit);
}

VCDPolarCell motionVectorToPolar(VCDMotionVector vector, uint16_t speedUnit) {
  const int64_t dx = vector.dx;
  const int64_t dy = vector.dy;
  if (dx == 0 && dy == 0) return {0, 0};
  const double turns = std::atan2(dy, dx) / (2 * std::numbers::pi);
  // The half rounds to the nearest direction. A vector to the left is half a turn, so 16 + 16.5
  // gives 32, which the cell's constructor folds to 0.
  const auto direction = static_cast<uint32_t>(std::floor(turns * kDirections + 16.5));
  return {direction, levelOfSquaredLength(static_cast<uint32_t>(dx * dx + dy * dy), speedUnit)};
}

VCDMotionVector rotateByDirection(VCDMotionVector vector, uint8_t direction) {
  const int32_t cosine = unitX(direction);
  const int32_t sine = unitY(direction);
  // Adding 128 rounds to the nearest. This line must stay before the one for dy, which uses its
  // result: with direction 8, (8, 0) becomes (0, 0).
  vector.dx = static_cast<int16_t>((cosine * vector.dx - sine * vector.dy + 128) >> 8);
  vector.dy = static_cast<int16_t>((cosine * vector.dy + sine * vector.dx + 128) >> 8);
  return vector;
}

void toPolarMap(const VCDBlockTrackingMap& source, VCDBlockTrackingMapPolar& target) {
  target.grid = source.grid;
  source.grid.forEachCell([&](uint32_t x, uint32_t y) {
    const uint32_t i = VCDMapGrid::cellIndex(x, y);
    const VCDPolarCell polar = motionVectorToPolar({source.dx[i], source.dy[i]}, source.speedUnit[i]);
    // A cell without a vector keeps its converted direction and level but is marked absent.
    target.cells[i] = VCDPolarCell(polar.direction(), polar.level(), source.flags[i] & 1);
    target.setAlarm(x, y);
  });
}

void toBlockTrackingMap(const VCDBlockTrackingMapPolar& source, VCDBlockTrackingMap& target) {
  target.grid = source.grid;
  source.grid.forEachCell([&](uint32_t x, uint32_t y) {
    const uint32_t i = VCDMapGrid::cellIndex(x, y);
    const VCDMotionVector vector = polarToMotionVector(source.cells[i].direction(), source.cells[i].level());
    target.flags[i] = source.cells[i].isPresent();
    target.dx[i] = vector.dx;
    target.dy[i] = vector.dy;
    target.speedUnit[i] = kPolarSpeedUnit;
  });
}
