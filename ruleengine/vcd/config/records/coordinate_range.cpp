#include "ruleengine/vcd/config/records/coordinate_range.h"

#include "ruleengine/base/saturate.h"

namespace {

// The stretch of the user's coordinates that the picture covers in one direction.
struct Axis {
  float origin;
  float extent;

  float toUser(float value, int32_t scale) const { return extent * value / static_cast<float>(scale) + origin; }
  int32_t fromUser(float value, int32_t scale) const {
    return roundTo<int32_t>((value - origin) * static_cast<float>(scale) / extent);
  }
  Axis forLengths() const { return {0, extent}; }
};

Axis between(int64_t from, int64_t to) { return {static_cast<float>(from), static_cast<float>(to - from)}; }
Axis axisX(const CoordinateRange& range) {
  return range.isMapped() ? between(range.x0, range.x1) : between(0, range.width);
}
Axis axisY(const CoordinateRange& range) {
  return range.isMapped() ? between(range.y0, range.y1) : between(0, range.height);
}

}  // namespace

void CoordinateRange::setTopLeft(int32_t x, int32_t y) {
  x0 = x;
  y0 = y;
}

void CoordinateRange::setBottomRight(int32_t x, int32_t y) {
  x1 = x;
  y1 = y;
}

float CoordinateRange::toUserX(float x) const { return axisX(*this).toUser(x, unitsX); }
float CoordinateRange::toUserY(float y) const { return axisY(*this).toUser(y, unitsY); }
float CoordinateRange::toUserLength(float length) const { return axisX(*this).forLengths().toUser(length, unitsX); }
int32_t CoordinateRange::fromUserX(float x) const { return axisX(*this).fromUser(x, unitsX); }
int32_t CoordinateRange::fromUserY(float y) const { return axisY(*this).fromUser(y, unitsY); }
int32_t CoordinateRange::fromUserLength(float length) const {
  return axisX(*this).forLengths().fromUser(length, unitsX);
}

float CoordinateRange::pixelToUserX(float x) const { return isMapped() ? axisX(*this).toUser(x, width) : x; }
float CoordinateRange::pixelToUserY(float y) const { return isMapped() ? axisY(*this).toUser(y, height) : y; }
int32_t CoordinateRange::userToPixelX(float x) const {
  return isMapped() ? axisX(*this).fromUser(x, width) : roundTo<int32_t>(x);
}
int32_t CoordinateRange::userToPixelY(float y) const {
  return isMapped() ? axisY(*this).fromUser(y, height) : roundTo<int32_t>(y);
}

float CoordinateRange::pixelToCentredLength(float length) const { return 2 * length / static_cast<float>(width); }
float CoordinateRange::pixelToCentredX(float x) const { return x / (static_cast<float>(width) * 0.5F) - 1; }
float CoordinateRange::pixelToCentredY(float y) const { return y / (static_cast<float>(height) * 0.5F) - 1; }
