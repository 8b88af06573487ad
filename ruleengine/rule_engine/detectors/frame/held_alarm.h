#pragma once

#include <algorithm>
#include <cstdint>

#include "ruleengine/rule_engine/scene/detector_queries.h"

// An alarm that goes on once its cause has lasted for some time, and off as soon as the cause ends.
class HeldAlarm {
 public:
  static constexpr uint32_t kMaxHoldTicks = DetectorLimit::kMaxHoldTicks;

  void update(bool cause, uint32_t now, uint32_t holdTicks) {
    const uint32_t hold = std::min(holdTicks, kMaxHoldTicks);
    if (!m_hasCause || static_cast<int32_t>(now - m_start) < 0) m_start = now;
    // The start is dragged along, so that the clock's wrap cannot end a long alarm.
    if (now - m_start > 2 * hold) m_start = now - hold;
    m_hasCause = cause;
    m_isOn = cause && now - m_start >= hold;
  }
  bool isOn() const { return m_isOn; }

 private:
  uint32_t m_start = 0;
  bool m_hasCause = false;
  bool m_isOn = false;
};
