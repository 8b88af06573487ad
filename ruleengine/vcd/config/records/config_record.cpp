#include "ruleengine/vcd/config/records/config_record.h"

#include <algorithm>
#include <cstring>

namespace {

bool sameStart(const auto& a, const auto& b, size_t count) {
  return std::equal(a.begin(), a.begin() + std::min(count, a.size()), b.begin());
}

bool sameGeometry(const auto& a, const auto& b) {
  return a.id == b.id && a.debounceTicks == b.debounceTicks && a.position.pan == b.position.pan &&
         a.position.tilt == b.position.tilt && a.position.zoom == b.position.zoom && a.pointCount == b.pointCount &&
         sameStart(a.x, b.x, a.pointCount) && sameStart(a.y, b.y, a.pointCount);
}

bool sameLine(const VCAConfigLineSettings& a, const VCAConfigLineSettings& b) {
  return sameGeometry(a, b) && a.direction == b.direction;
}

bool sameRoute(const VCAConfigTrackSettings& a, const VCAConfigTrackSettings& b) {
  return sameGeometry(a, b) && a.direction == b.direction && a.minPercentage == b.minPercentage &&
         a.maxGap == b.maxGap && sameStart(a.distance, b.distance, a.pointCount);
}

bool sameCounter(const VCAConfigCounterSettings& a, const VCAConfigCounterSettings& b) {
  return a.id == b.id && a.eventId == b.eventId && a.start == b.start && a.end == b.end && a.topLeftX == b.topLeftX &&
         a.topLeftY == b.topLeftY && std::strncmp(a.name.data(), b.name.data(), a.name.size()) == 0;
}

}  // namespace

bool compareVCAConfigRecord(const VCAConfigRecord& a, const VCAConfigRecord& b) {
  if (a.number != b.number) return false;
  if (a.field() && b.field()) return sameGeometry(*a.field(), *b.field());
  if (a.line() && b.line()) return sameLine(*a.line(), *b.line());
  if (a.route() && b.route()) return sameRoute(*a.route(), *b.route());
  return a.counter() && b.counter() && sameCounter(*a.counter(), *b.counter());
}
