/*
 * Decides whether an object has stayed within a radius for long enough, with one LoiteringSpot per
 * object as the only memory. processObject() looks at the newest history entry: an object within
 * reach keeps its spot, one out of reach gets a new spot and a new wait. isLoitering() changes
 * nothing and only compares the start of the wait with the time of the newest entry, so
 * processObject() must have handled that entry first.
 */
#include "ruleengine/rule_engine/detectors/objects/loitering_detector.h"

#include <algorithm>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"

namespace {

// 65536 / 100: the pixel scales count 65536ths of a metre per pixel.
constexpr double kUnitsPerCentimetre = 655.36;
constexpr double kMaxRadiusPixels = 1000;

}  // namespace

bool C_VCDLoiteringDetector::configure(std::span<const uint8_t> payload) {
  return decodeSettings(payload, decodeVCAConfigLoiteringSettings, m_settings);
}

VCDRectangleT<int16_t> C_VCDLoiteringDetector::boxAround(VCDPointT<int16_t> centre) const {
  const uint32_t scaleX = m_scene->getPixelScaleX(centre.x, centre.y);
  const uint32_t scaleY = m_scene->getPixelScaleY(centre.x, centre.y);
  // Without a scale there is nothing to divide by; the box shrinks to the centre, and the wait
  // starts again once the base point moves.
  if (scaleX == 0 || scaleY == 0) return {centre.x, centre.y, centre.x, centre.y};

  const double radius = m_settings.radius * kUnitsPerCentimetre;
  // A radius of 200 is 131072 units, which at a scale of 4096 makes 32 pixels. The cap must come
  // before the cast, as a double too large for int32_t has no defined conversion.
  const auto rx = static_cast<int32_t>(std::min(radius / scaleX, kMaxRadiusPixels));
  const auto ry = static_cast<int32_t>(std::min(radius / scaleY, kMaxRadiusPixels));
  return {saturate<int16_t>(centre.x - rx), saturate<int16_t>(centre.y - ry), saturate<int16_t>(centre.x + rx),
          saturate<int16_t>(centre.y + ry)};
}

void C_VCDLoiteringDetector::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& /*sink*/) {
  LoiteringSpot& spot = stateIn(extState);
  const VCDHistoryEntry& entry = object.newestEntry();

  if (spot.position.flags == 0 && object.m_globalPosition.flags == 0) {
    if (spot.box.contains(entry.base)) return keepWithinReach(spot, entry.time);
    spot.box = boxAround(entry.base);
    vcaLog("%u Loitering start %u: time: %u pos: [%d,%d - %d,%d] \n", entry.time, object.m_id,
           entry.time + m_settings.timeTicks, spot.box.x1, spot.box.y1, spot.box.x2, spot.box.y2);
  } else {
    const GroundPosition position(object.m_globalPosition);
    const std::optional<int32_t> distance = groundDistance(spot.position, position);
    // A missing distance counts as out of reach and starts a new wait.
    if (distance && *distance <= groundRadius(m_settings.radius)) return keepWithinReach(spot, entry.time);
    spot.position = position;
  }
  spot.isSet = true;
  spot.since = entry.time;
  // Kept with the spot because isLoitering() is static and cannot read the settings.
  spot.wait = m_settings.timeTicks;
}

// The ticks since the start are those of a 32-bit clock, which tells 13 hours at most; an object that has waited
// long enough goes on loitering however long it stays.
void C_VCDLoiteringDetector::keepWithinReach(LoiteringSpot& spot, uint32_t now) {
  // With a wait of 900 and a start at 100, a look at 1500 moves the start to 600.
  if (spot.isSet && ticksSince(spot.since, now) >= spot.wait) spot.since = now - spot.wait;
}

// The object stays where it was, so its wait goes on.
void C_VCDLoiteringDetector::rescaleExtState(std::byte* extState, const C_VCDObjectState& /*record*/,
                                             const FrameResize& resize, const CameraView& /*camera*/) const {
  VCDRectangleT<int16_t>& box = stateIn(extState).box;
  if (box.x1 <= box.x2 && box.y1 <= box.y2) box = resize(box);  // one that holds no point must go on holding none
}

bool C_VCDLoiteringDetector::isLoitering(const C_VCDObjectState& object, const std::byte* extState) {
  const LoiteringSpot& spot = stateIn(extState);
  const VCDHistoryEntry& entry = object.newestEntry();
  const bool loiters = spot.isSet && ticksSince(spot.since, entry.time) >= spot.wait;
  if (vcaLogEnabled()) {
    vcaLog("%u Loitering start %u: time: %u pos: [%d,%d - %d,%d] %d,%d -> %s\n", entry.time, object.m_id,
           spot.since + spot.wait, spot.box.x1, spot.box.y1, spot.box.x2, spot.box.y2, entry.base.x, entry.base.y,
           loiters ? "true" : "false");
  }
  return loiters;
}
