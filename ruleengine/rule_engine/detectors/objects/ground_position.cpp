/*
 * Measures how far apart two positions are on the ground: in the plane if both have Cartesian
 * coordinates, otherwise over the globe from latitude and longitude. The differences are taken in
 * double or 64 bits, where those of 32-bit values cannot overflow.
 */
#include "ruleengine/rule_engine/detectors/objects/ground_position.h"

#include <cmath>
#include <numbers>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"

namespace {

constexpr double kRadiansPerUnit = std::numbers::pi / 0x1p31;
constexpr double kEarthRadius = 6371000.0 * 65536;

double planarDistance(const GroundPosition& a, const GroundPosition& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

double geographicDistance(const GroundPosition& a, const GroundPosition& b) {
  const double north = static_cast<double>(a.latitude) - b.latitude;
  const double meanLatitude = (static_cast<double>(a.latitude) + b.latitude) / 2 * kRadiansPerUnit;
  // The difference wraps, and so goes the short way round.
  const auto longitudes = static_cast<int32_t>(int64_t{a.longitude} - b.longitude);
  // A step in longitude shrinks with the cosine of the latitude: at 60 degrees it is half as long
  // as at the equator.
  const double east = longitudes * std::cos(meanLatitude);
  return std::sqrt(north * north + east * east) * kRadiansPerUnit * kEarthRadius;
}

}  // namespace

std::optional<int32_t> groundDistance(const GroundPosition& a, const GroundPosition& b) {
  const uint8_t common = a.flags & b.flags;
  // Planar distances too large for the result saturate, whereas geographic ones beyond INT32_MAX,
  // about 32.8 km, give nothing.
  if ((common & VCDCurrentGlobalPosition::kHasCartesian) != 0) return saturate<int32_t>(planarDistance(a, b));
  if ((common & VCDCurrentGlobalPosition::kHasGeographic) == 0) return std::nullopt;

  const double distance = geographicDistance(a, b);
  if (distance <= INT32_MAX) return static_cast<int32_t>(distance);
  vcaLog("Distance too high %.2d\n", saturate<int32_t>(distance / 65536));
  return std::nullopt;
}
