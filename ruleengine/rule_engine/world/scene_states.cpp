/*
 * Keeps the on/off states that rules set for the scene and for single objects, and sends an event
 * when one changes. Delays are counted from the first request for the new value, so rules have to
 * repeat their request until it takes effect. Each state is one bit, and bitOf turns an invalid id
 * into 0, which stops a setter before it indexes an array and makes a getter answer false.
 */
#include "ruleengine/rule_engine/world/scene_states.h"

namespace {

// 0 for an id out of range.
constexpr uint32_t bitOf(uint32_t id) { return id >= 1 && id <= kMaxStateId ? 1U << (id - 1) : 0; }

constexpr uint32_t withBit(uint32_t bits, uint32_t bit, bool on) { return on ? bits | bit : bits & ~bit; }

}  // namespace

void C_VCDSceneStates::setSimpleState(uint32_t id, bool on, uint32_t onDelay, uint32_t offDelay) {
  const uint32_t bit = bitOf(id);
  if (bit == 0) return;
  const uint32_t now = m_world.currentTime;
  uint32_t& start = m_simpleStateStart[id - 1];
  // A changed request restarts the clock. With an onDelay of 100, requests from 1000 on switch the
  // state at 1100, but one opposite request in between starts the wait anew.
  if (((m_simpleStatesPending & bit) != 0) != on) {
    m_simpleStatesPending ^= bit;
    start = now;
  }
  // The unsigned difference stays right when the time wraps around.
  if (getSimpleState(id) == on || now - start < (on ? onDelay : offDelay)) return;
  m_simpleStates ^= bit;
  m_world.sendEvent(now, makeEventId(VCAEventType::SimpleState, id));
}

bool C_VCDSceneStates::getSimpleState(uint32_t id) const { return (m_simpleStates & bitOf(id)) != 0; }

void C_VCDSceneStates::setObjectState(C_VCDObjectState& object, uint32_t id, bool on, uint32_t onDelay) {
  const uint32_t bit = bitOf(id);
  if (bit == 0) return;
  const uint32_t time = object.newestEntry().time;
  const bool wasOn = (object.m_objectStates & bit) != 0;
  uint32_t& start = object.m_stateStart[id - 1];
  if (on) {
    // 0 means "not started", so a start at time 0 is put one tick earlier.
    if (start == 0) start = time != 0 ? time : UINT32_MAX;
    // Still waiting, so the object is neither switched nor counted.
    if (!wasOn && time - start < onDelay) return;
    // Counts every call that finds the object in the state, not just the switch, so the tally
    // holds only if the counts are cleared before each round.
    ++m_objectStateCounts[id - 1];
  } else {
    start = 0;
  }
  if (on == wasOn) return;
  object.m_objectStates ^= bit;
  // Adds the states now on to the record's memory; switching off removes nothing from it.
  object.m_objectStatesSeen |= object.m_objectStates;
  m_world.sendObjectEvent(time, makeEventId(VCAEventType::ObjectState, id), object, object.m_relatedId);
}

bool C_VCDSceneStates::getObjectState(const C_VCDObjectState& object, uint32_t id) const {
  return (object.m_objectStates & bitOf(id)) != 0;
}

bool C_VCDSceneStates::getObjectStatePrev(const C_VCDObjectState& object, uint32_t id) const {
  // With fewer than two history entries there is no earlier state, so the present one is returned
  // and no change shows.
  return ((object.m_historyCount >= 2 ? object.m_objectStatesPrev : object.m_objectStates) & bitOf(id)) != 0;
}

uint32_t C_VCDSceneStates::getObjectsInState(uint32_t id) const {
  return bitOf(id) != 0 ? m_objectStateCounts[id - 1] : 0;
}

uint32_t C_VCDSceneStates::getActiveObjectStates() const {
  uint32_t states = 0;
  for (const auto* records : {&m_world.objects, &m_world.faces}) {
    for (const C_VCDObjectState& record : *records) {
      if (m_world.isCurrent(record)) states |= record.m_objectStates;
    }
  }
  return states & m_objectStateMask;
}

void C_VCDSceneStates::setEventState(C_VCDObjectState& object, uint32_t eventId, bool on) {
  if (eventId < 1 || eventId > kMaxExternalId) {
    vcaLog("warning: setEventState with invalid eventId %d\n", eventId);
    return;
  }
  // Goes through setEventStates so that the bit is also remembered as seen.
  setEventStates(object, static_cast<uint16_t>(withBit(object.m_eventStates, bitOf(eventId), on)));
}

void C_VCDSceneStates::setEventStates(C_VCDObjectState& object, uint16_t bits) {
  object.m_eventStates = bits;
  object.m_eventStatesSeen |= bits;
}

void C_VCDSceneStates::clearStateConfiguration(bool keepStates) {
  m_simpleStateMask = m_objectStateMask = UINT32_MAX;
  // The masks open fully in either case; keepStates then decides whether the states themselves
  // survive.
  clearCounters(keepStates);
  if (keepStates) return;
  resetSimpleStates();
  for (const auto* records : {&m_world.objects, &m_world.faces}) {
    for (C_VCDObjectState& record : *records) {
      record.m_objectStates = 0;
      // Also forgets running delays, as 0 means not started.
      record.m_stateStart = {};
    }
  }
}
