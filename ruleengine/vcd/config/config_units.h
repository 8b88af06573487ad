#pragma once

#include <cstdint>

// Conversions between the numbers that a user sees and those that sections carry. They work in single precision, as the
// cameras do. A result outside its type is clamped to it, and not-a-number becomes 0.

constexpr float q16ToFloat(uint32_t value) { return static_cast<float>(value) * 0x1p-16F; }
constexpr float q24ToFloat(uint32_t value) { return static_cast<float>(value) * 0x1p-24F; }
uint32_t floatToQ16(float value);
uint32_t floatToQ24(float value);
uint32_t ratioToQ24(float value, float scale);
int32_t toHundredths(float value);

// Radians, reduced to one turn, in units of 2^-32 turn.
uint32_t radiansToTurnUnits(float radians);

// A pan in 1/100 degree, counted the other way round.
constexpr uint16_t mirroredPan(uint16_t pan) { return 36000 - pan; }

// Object sizes as a percentage of the frame and back; frameArea is a hundredth of the frame's area in the unit of size.
float toRelativeSize(float size, float frameArea);
float fromRelativeSize(float percent, float frameArea);

// The quadratic curve between a slider's level and the threshold that it stands for.
int32_t levelToValue(float level);
int32_t valueToLevel(float value);
int32_t valueToInvertedLevel(float value);

// What a display multiplies metres, km/h and square metres by.
struct UnitFactors {
  float length = 1;
  float speed = 1;
  float area = 1;

  bool operator==(const UnitFactors&) const = default;
};

// Process-wide and not locked. Only NeruxConfigData writes it.
inline UnitFactors g_unitFactors;
