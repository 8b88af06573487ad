#pragma once

#include <cstdint>

#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/events/event_queue.h"

// The latest events of one id, about 232 of them, for rules and conditions that look back in time.
class EventHistory {
 public:
  // 13 hours. An event from the future, after the clock has jumped back, looks at least this old.
  static constexpr uint32_t kOldestAge = kLongestStepTicks;

  // Stores a copy. To make room, drops the oldest events, showing each to `onDrop` first.
  template <class OnDrop>
  void push(const C_Event& event, OnDrop onDrop) {
    while (m_events.push(event) == nullptr && !m_events.empty()) {
      onDrop(*m_events.front());
      m_events.pop();
    }
  }

  // Drops, from the oldest on, the events whose frame time lies more than `maximumAge` ticks before `now`.
  void expire(uint32_t now, uint32_t maximumAge) {
    while (!m_events.empty()) {
      const uint32_t age = now - m_events.front()->frameTime();
      if (age <= maximumAge && age <= kOldestAge) break;
      m_events.pop();
    }
  }

  // Null when no event matches.
  template <class Predicate>
  const C_Event* findNewest(Predicate matches) const {
    for (auto* record = m_events.tail(); record != nullptr; record = record->previous) {
      if (matches(record->element())) return &record->element();
    }
    return nullptr;
  }

  void clear() { m_events.clear(); }

 private:
  C_EventQueue m_events;
};
