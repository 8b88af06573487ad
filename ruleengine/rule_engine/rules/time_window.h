#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/rules/typed_value.h"

// Saturates at about 13 hours.
uint32_t millisecondsToTicks(uint32_t milliseconds);

// A range of spans of the 90 kHz clock. Spans are unsigned differences, so the clock may wrap.
struct TimeWindow {
  // A negative minimum is 0, and a maximum that the clock cannot span is open.
  static TimeWindow fromSeconds(const ValueRange& seconds);

  // A maximum of 0 is no limit.
  bool contains(uint32_t span) const { return span >= minimum && (maximum == 0 || span <= maximum); }

  uint32_t minimum = 0;
  uint32_t maximum = 0;
};
