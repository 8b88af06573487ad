#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/rule_engine/scene/script_store.h"
#include "ruleengine/rule_engine/world/counters.h"
#include "ruleengine/rule_engine/world/world_data.h"

// The part of the world state that keeps what the rules write: states, event states and counters. An id out of range
// changes nothing and reads as false or 0.
class C_VCDSceneStates : public virtual I_SceneStates, public C_VCDCounterBlock {
 public:
  explicit C_VCDSceneStates(VCDWorldData& world) : m_world(world) {}

  void setSimpleState(uint32_t id, bool on, uint32_t onDelay, uint32_t offDelay) final;
  bool getSimpleState(uint32_t id) const final;
  void setSimpleStateMask(uint32_t mask) final { m_simpleStateMask = mask; }

  void setObjectState(C_VCDObjectState& object, uint32_t id, bool on, uint32_t onDelay) final;
  bool getObjectState(const C_VCDObjectState& object, uint32_t id) const final;
  bool getObjectStatePrev(const C_VCDObjectState& object, uint32_t id) const final;
  void setObjectStateMask(uint32_t mask) final { m_objectStateMask = mask; }
  uint32_t getObjectsInState(uint32_t id) const final;
  void clearObjectStateCounts() final { m_objectStateCounts = {}; }

  uint32_t getCounterValue(uint32_t id) const final { return valueOf(id); }
  bool setCounterValue(uint32_t id, uint32_t value) final { return setValue(id, value); }
  void resetCountersFrame() final { restartCounters(); }

  // The states that are on and raise an alarm: of the scene, of all its current objects and faces, and of one.
  uint32_t getActiveSimpleStates() const { return m_simpleStates & m_simpleStateMask; }
  uint32_t getActiveObjectStates() const;
  uint32_t getObjectStatesMasked(const C_VCDObjectState& object) const {
    return object.m_objectStates & m_objectStateMask;
  }
  uint32_t getObjectStateMask() const { return m_objectStateMask; }

  // Which of the rule events 1 to kMaxExternalId hold for an object.
  static void setEventState(C_VCDObjectState& object, uint32_t eventId, bool on);
  static void setEventStates(C_VCDObjectState& object, uint16_t bits);
  static uint16_t getEventStates(const C_VCDObjectState& object) { return object.m_eventStates; }

 protected:
  // Neither sends events.
  void resetSimpleStates() { m_simpleStates = m_simpleStatesPending = 0; }
  // With `keepStates`, the states stay as they are, with their times, and so do the counters' values.
  void clearStateConfiguration(bool keepStates = false);

 private:
  VCDWorldData& m_world;

  uint32_t m_simpleStates = 0;
  uint32_t m_simpleStatesPending = 0;                      // what the rules last asked for
  std::array<uint32_t, kMaxStateId> m_simpleStateStart{};  // and since when
  uint32_t m_simpleStateMask = UINT32_MAX;
  uint32_t m_objectStateMask = UINT32_MAX;
  std::array<uint32_t, kMaxStateId> m_objectStateCounts{};
};
