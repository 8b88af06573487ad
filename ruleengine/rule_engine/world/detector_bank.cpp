#include "ruleengine/rule_engine/world/detector_bank.h"

#include <algorithm>
#include <utility>

#include "ruleengine/rule_engine/detectors/colour/hsv_detector.h"
#include "ruleengine/rule_engine/detectors/frame/crowd_density_estimator.h"
#include "ruleengine/rule_engine/detectors/frame/flow_detector.h"
#include "ruleengine/rule_engine/detectors/frame/motion_detector.h"
#include "ruleengine/rule_engine/detectors/frame/sound_detector.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"
#include "ruleengine/rule_engine/detectors/objects/group_detector.h"
#include "ruleengine/rule_engine/detectors/objects/loitering_detector.h"

void C_VCDDetectorBank::attachRecord(const C_VCDObjectState& record) {
  m_store.forEachPart(record, [](C_VCDGeometricPrimitive& detector, std::byte* part) { detector.initExtState(part); });
}

void C_VCDDetectorBank::detachRecord(const C_VCDObjectState& record) {
  m_store.forEachPart(record,
                      [](C_VCDGeometricPrimitive& detector, std::byte* part) { detector.releaseExtState(part); });
  if (!m_world.objects.holds(record)) return;
  m_attributes.erase(record.m_id);
  for (C_VCDAttributeDetector& detector : m_attributeDetectors) detector.forgetObject(record.m_id);
}

void C_VCDDetectorBank::rescaleParts(const FrameResize& resize, PTZ_TransformIfc* transform) {
  // The new frame tells its position, if at all, after its size, so this is still the old frame's.
  const CameraView camera = {cameraPosition(), transform};
  for (const auto* records : {&m_world.objects, &m_world.faces}) {
    for (const C_VCDObjectState& record : *records) {
      m_store.forEachPart(record, [&](C_VCDGeometricPrimitive& detector, std::byte* part) {
        detector.rescaleExtState(part, record, resize, camera);
      });
    }
  }
}

PTZPosition C_VCDDetectorBank::cameraPosition() const {
  return {m_world.dome.pan, m_world.dome.tilt, m_world.dome.zoom};
}

void C_VCDDetectorBank::fitDetectorsToFrame(PTZ_TransformIfc* transform) {
  const PTZPosition position = cameraPosition();
  for (C_VCDGeometricPrimitive& detector : m_store) {
    detector.setResolution(m_world.width, m_world.height, position, transform, m_world.resized);
  }
}

void C_VCDDetectorBank::runObjectDetectors(const C_VCDObjectState& object) {
  m_store.forEachPart(object, [&](C_VCDGeometricPrimitive& detector, std::byte* part) {
    if (detector.acceptsObjects()) detector.processObject(object, part, m_world.events);
  });
}

void C_VCDDetectorBank::runFaceDetectors(const C_VCDObjectState& face) {
  m_store.forEachPart(face, [&](C_VCDGeometricPrimitive& detector, std::byte* part) {
    if (detector.acceptsFaces()) detector.processFace(face, part, m_world.events);
  });
}

void C_VCDDetectorBank::runFrameDetectors() {
  for (C_VCDGeometricPrimitive& detector : m_store) detector.processFrame();
}

void C_VCDDetectorBank::storeAttributes(C_VCDAttributeList list, uint32_t frameTime) {
  const uint32_t id = list.m_objectId;
  if (m_world.objects.find(id)) m_attributes[id] = {std::move(list), frameTime, /*fresh=*/true};
}

C_VCDAttributeList* C_VCDDetectorBank::attributesOf(uint32_t objectId) {
  const auto found = m_attributes.find(objectId);
  return found != m_attributes.end() ? &found->second.list : nullptr;
}

void C_VCDDetectorBank::runAttributeDetectors() {
  for (auto& [id, stored] : m_attributes) {
    if (!std::exchange(stored.fresh, false)) continue;
    const C_VCDObjectState& object = *m_world.objects.find(id);  // a list goes with its object
    for (C_VCDAttributeDetector& detector : m_attributeDetectors)
      detector.evaluate(object, stored.list, stored.frameTime, m_world.events);
  }
}

void C_VCDDetectorBank::clearAttributes() {
  m_attributes.clear();
  for (C_VCDAttributeDetector& detector : m_attributeDetectors) detector.forgetAllObjects();
}

template <class Table>
const std::byte* C_VCDDetectorBank::extStateOf(const Table& table, uint32_t id, const C_VCDObjectState& record) const {
  const auto entry = table.entry(id);
  const std::byte* block = m_store.blockOf(record);
  return entry.detector && block ? block + entry.offset : nullptr;
}

bool C_VCDDetectorBank::isPointInArea(uint32_t id, int32_t x, int32_t y) const {
  return m_tables.areas.ask(id, &C_VCDRegionDetector::isPointInArea, x, y);
}

bool C_VCDDetectorBank::isBoxTouchingArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  return m_tables.areas.ask(id, &C_VCDRegionDetector::isBoxTouchingArea, VCDRectangle{left, top, right, bottom});
}

bool C_VCDDetectorBank::isBoxInArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  return m_tables.areas.ask(id, &C_VCDRegionDetector::isBoxInArea, VCDRectangle{left, top, right, bottom});
}

bool C_VCDDetectorBank::getAreaValue(uint32_t id, uint32_t& value) const {
  const C_VCDRegionDetector* area = m_tables.areas.find(id);
  if (area) value = area->debounceTicks();
  return area != nullptr;
}

uint8_t C_VCDDetectorBank::getAreaMode(uint32_t id) const {
  return m_tables.areas.ask(id, &C_VCDRegionDetector::options);
}

uint32_t C_VCDDetectorBank::getAreaObjectCount(uint32_t id) const {
  return m_tables.areas.ask(id, &C_VCDRegionDetector::insideCount);
}

bool C_VCDDetectorBank::isObjectInArea(uint32_t id, const C_VCDObjectState& object) const {
  const std::byte* state = extStateOf(m_tables.areas, id, object);
  return state && C_VCDRegionDetector::isInside(state);
}

bool C_VCDDetectorBank::isLoitering(uint32_t id, const C_VCDObjectState& object) const {
  const std::byte* state = extStateOf(m_tables.loiterings, id, object);
  return state && C_VCDLoiteringDetector::isLoitering(object, state);
}

bool C_VCDDetectorBank::isInGroup(uint32_t id, const C_VCDObjectState& object) const {
  const std::byte* state = extStateOf(m_tables.groups, id, object);
  return state && C_VCDGroupDetector::isInGroup(object, state);
}

uint8_t C_VCDDetectorBank::getAttributeDetectorResult(uint32_t id, const C_VCDObjectState& object) const {
  const auto detector = std::ranges::find(m_attributeDetectors, id, &C_VCDAttributeDetector::id);
  // A face may have the id of an unrelated object.
  return detector != m_attributeDetectors.end() && !m_world.faces.holds(object) && detector->isReported(object.m_id);
}

uint8_t C_VCDDetectorBank::getColourMatch(uint32_t id, const C_VCDObjectState& object) const {
  const std::byte* state = extStateOf(m_tables.colours, id, object);
  return state && C_VCDHSVDetector::isMatch(state);
}

bool C_VCDDetectorBank::matchesColourDetector(uint32_t index, std::span<const uint8_t> histogram) {
  return m_tables.colours.ask(index + 1, &C_VCDHSVDetector::matches, histogram);
}

uint8_t C_VCDDetectorBank::getSoundDetectorState(uint32_t id) const {
  return m_tables.sounds.ask(id, &C_VCDSoundDetector::state);
}

uint8_t C_VCDDetectorBank::getMotionDetectorState(uint32_t id) const {
  return m_tables.motions.ask(id, &C_VCDMotionDetector::state);
}

uint8_t C_VCDDetectorBank::getFlowDetectorState(uint32_t id) const {
  return m_tables.flows.ask(id, &C_VCDFlowDetector::state);
}

bool C_VCDDetectorBank::getFlowHistogram(uint32_t id, std::span<uint32_t> directions) const {
  const auto values = m_tables.flows.ask(id, &C_VCDFlowDetector::directionValues);
  if (!hasFlowDetector(id) || directions.size() != values.size()) return false;
  std::ranges::copy(values, directions.begin());
  return true;
}

uint8_t C_VCDDetectorBank::getCrowdEstimatorState(uint32_t id) const {
  return m_tables.crowds.ask(id, &C_VCDCrowdDensityEstimator::state);
}

uint8_t C_VCDDetectorBank::getCrowdLevel(uint32_t id) const {
  return m_tables.crowds.ask(id, &C_VCDCrowdDensityEstimator::level);
}

bool C_VCDDetectorBank::isAlarmBitSet(uint32_t number) const {
  constexpr uint32_t kFire = 255;
  constexpr uint16_t kFlameOrSmoke = 0x600;
  constexpr uint32_t kAlarmBits = 16;
  if (number == kFire) return (m_world.alarmWord & kFlameOrSmoke) != 0;
  return number >= 1 && number <= kAlarmBits && (m_world.alarmWord >> (number - 1) & 1) != 0;
}
