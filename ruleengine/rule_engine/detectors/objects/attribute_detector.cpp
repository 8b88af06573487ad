/*
 * Judges each attribute list that arrives for an object and turns repeated hits into
 * DetectedAttribute events. evaluate() asks wasInArea() whether the object was inside the
 * configured area at the frame's time, lets compare() reach a verdict over the wanted attributes,
 * and has countHit() count up to the event. The per-object states carry the count, the first hit's
 * time and box, and the reported flag from one list to the next. An Unknown verdict leaves them
 * alone; a list that speaks against the object resets them.
 */
#include "ruleengine/rule_engine/detectors/objects/attribute_detector.h"

#include <cstdlib>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"
#include "ruleengine/rule_engine/detectors/objects/edit_distance.h"

namespace {

// The values of stringMatch that are no edit distance.
constexpr uint8_t kContained = 0;
constexpr uint8_t kEqual = 100;

bool isSameFrame(uint32_t a, uint32_t b) {
  constexpr int64_t kToleranceTicks = 300;
  return std::abs(ticksSince(a, b)) <= kToleranceTicks;
}

// Any value besides the two constants is one more than the number of edits allowed: 1 asks for
// equal texts, 3 accepts two edits.
bool textMatches(std::string_view wanted, std::string_view found, uint8_t stringMatch) {
  if (stringMatch == kEqual) return found == wanted;
  if (stringMatch == kContained) return found.find(wanted) != std::string_view::npos;
  return isWithinEditDistance(wanted, found, stringMatch - 1);
}

}  // namespace

bool C_VCDAttributeDetector::configure(std::span<const uint8_t> payload) {
  // The states go before decoding, so they are lost even when the payload is refused.
  m_states.clear();
  return decodeSettings(payload, decodeVCAConfigAttributeDetectorSettings, m_settings);
}

bool C_VCDAttributeDetector::isReported(uint32_t objectId) const {
  const auto state = m_states.find(objectId);
  return state != m_states.end() && state->second.reported;
}

void C_VCDAttributeDetector::evaluate(const C_VCDObjectState& object, const C_VCDAttributeList& list,
                                      uint32_t frameTime, C_EventSink& sink) {
  if (wasInArea(object, frameTime)) {
    const Verdict verdict = compare(list);
    if (verdict == Verdict::Unknown) return;
    // negate swaps Match and Mismatch but not Unknown, which has already returned: a negated
    // detector also needs a definite answer for a hit.
    if ((verdict == Verdict::Match) != m_settings.negate) {
      countHit(object, frameTime, sink);
      return;
    }
  }
  if (const auto state = m_states.find(object.m_id); state != m_states.end()) state->second = {};
}

bool C_VCDAttributeDetector::wasInArea(const C_VCDObjectState& object, uint32_t time) const {
  if (m_settings.areaId == 0) return true;
  const C_VCDRegionDetector* field = m_scene->findArea(m_settings.areaId);
  if (field == nullptr) return false;
  // An object that was nowhere at that time was not inside either.
  bool wasSeen = false;
  for (uint32_t age = 0; age < object.m_historyCount; ++age) {
    const VCDHistoryEntry& entry = object.historyEntry(age);
    if (!isSameFrame(entry.time, time)) continue;
    if (!field->contains(entry, object.m_box)) return false;
    wasSeen = true;
  }
  return wasSeen;
}

// One mismatch decides, whatever else is missing.
C_VCDAttributeDetector::Verdict C_VCDAttributeDetector::compare(const C_VCDAttributeList& list) const {
  const AttributesById& wantedAttributes = m_settings.attributes.m_attributes;
  // An empty wanted list ends as Unknown, so it never counts a hit, negated or not.
  bool allMatched = !wantedAttributes.empty();
  for (const auto& [attributeId, wanted] : wantedAttributes) {
    const auto found = list.m_attributes.find(attributeId);
    const bool isPresent = found != list.m_attributes.end();
    // A type other than the wanted one ends the whole comparison as Unknown, unlike a missing
    // attribute, after which the loop goes on looking for a mismatch.
    if (isPresent && !found->second->isOfType(wanted->getType())) return Verdict::Unknown;
    const Verdict verdict = isPresent ? compare(*wanted, *found->second) : Verdict::Unknown;
    if (verdict == Verdict::Mismatch) return verdict;
    allMatched = allMatched && verdict == Verdict::Match;
  }
  return allMatched ? Verdict::Match : Verdict::Unknown;
}

C_VCDAttributeDetector::Verdict C_VCDAttributeDetector::compare(const C_VCDAttribute& wanted,
                                                                const C_VCDAttribute& found) const {
  bool matches = true;  // of an opaque attribute only the presence counts
  if (wanted.isOfType(AttributeType::Class)) {
    if (!found.getGroup()) return Verdict::Unknown;
    const auto [categoryId, category] = found.getGroup()->mostProbableCategory();
    // Too low a probability gives Unknown instead of Mismatch, so an uncertain classification does
    // not reset the hits so far.
    if (!category || category->getValue() < m_settings.minProbability) return Verdict::Unknown;
    matches = wanted.getGroup() && wanted.getGroup()->hasCategory(categoryId);
  } else if (wanted.isOfType(AttributeType::String)) {
    const std::optional<uint8_t> probability = found.getFlag();
    if (!probability || *probability < m_settings.minProbability) return Verdict::Unknown;
    matches = textMatches(wanted.getString(), found.getString(), m_settings.stringMatch);
  }
  return matches ? Verdict::Match : Verdict::Mismatch;
}

void C_VCDAttributeDetector::countHit(const C_VCDObjectState& object, uint32_t time, C_EventSink& sink) {
  State& state = m_states[object.m_id];
  if (state.hits == 0) {
    state.firstTime = time;
    state.firstBox = boxAt(object, time);
  }
  state.hits = saturate<uint16_t>(state.hits + 1);
  // An object already reported is spared minHits but not the debounce time, which starts anew at
  // the first hit after an event. With minHits 3 and debounceTicks 0 the third hit sends an event,
  // and so does each further hit in a row. With a longer debounce time the next hit clears the
  // flag, and both limits have to be met again.
  state.reported = (state.hits >= m_settings.minHits || state.reported) &&
                   ticksSince(state.firstTime, time) >= m_settings.debounceTicks;
  if (!state.reported) return;
  state.hits = 0;
  sendObjectEvent(sink, VCAEventType::DetectedAttribute, id(), object, state.firstTime, state.firstBox);
}

VCDRectangle C_VCDAttributeDetector::boxAt(const C_VCDObjectState& object, uint32_t time) const {
  if (isSameFrame(m_scene->getCurrentTime(), time)) return object.m_box;
  for (uint32_t age = 0; age < object.m_historyCount; ++age) {
    const VCDHistoryEntry& entry = object.historyEntry(age);
    if (isSameFrame(entry.time, time)) return {entry.box.x1, entry.box.y1, entry.box.x2, entry.box.y2};
  }
  // The whole picture stands in when no entry is near that time, so the event still carries a box.
  vcaLogString("Object boundingbox for Attribute not found!\n");
  return {0, 0, m_scene->getFrameWidth(), m_scene->getFrameHeight()};
}
