#include "ruleengine/vcd/config/config_units.h"

#include <algorithm>
#include <cmath>

#include "ruleengine/base/saturate.h"

namespace {

constexpr float kTurn = 6.2831855F;
constexpr float kTurnUnitsPerRadian = 683565248.0F;

// value = kCurveSquare * level^2 + kCurveLinear * level + kCurveBase
constexpr double kCurveSquare = 0.4945;
constexpr double kCurveLinear = 0.5;
constexpr double kCurveBase = 4;
constexpr double kCurveShift = 0.5055611729019212;
constexpr double kCurveShiftSquared = 0.25559209954596623;

}  // namespace

uint32_t floatToQ16(float value) { return saturate<uint32_t>(value * 0x1p16F); }
uint32_t floatToQ24(float value) { return saturate<uint32_t>(value * 0x1p24F); }
uint32_t ratioToQ24(float value, float scale) { return floatToQ24(value / scale); }
int32_t toHundredths(float value) { return saturate<int32_t>((value + 0.005F) * 100); }

uint32_t radiansToTurnUnits(float radians) {
  return saturate<uint32_t>((radians - std::floor(radians / kTurn) * kTurn) * kTurnUnitsPerRadian);
}

float toRelativeSize(float size, float frameArea) { return std::min(size / frameArea, 100.0F); }
float fromRelativeSize(float percent, float frameArea) { return std::min(percent * frameArea, 655.0F); }

int32_t levelToValue(float level) {
  return roundTo<int32_t>(kCurveSquare * level * level + kCurveLinear * level + kCurveBase);
}

int32_t valueToLevel(float value) {
  return roundTo<int32_t>(std::sqrt((value - kCurveBase) / kCurveSquare + kCurveShiftSquared) - kCurveShift);
}

int32_t valueToInvertedLevel(float value) { return 101 - valueToLevel(value); }
