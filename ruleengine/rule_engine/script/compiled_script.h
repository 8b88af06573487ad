#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ruleengine/rule_engine/rules/rule_pool.h"
#include "ruleengine/rule_engine/rules/states.h"

// What stays of a script, besides its rules, once it has been parsed.
struct CompiledScript {
  // Null when the script defines no such state.
  const C_State* findState(uint32_t stateEventId) const;
  // Tells the scene which states raise an alarm.
  void publishExternalStates(C_VCDGeometryComponentIfc& scene) const;

  std::optional<C_MMgrRuleStates> pool;  // holds the states, counters and conditions; absent when there are none
  std::vector<C_State*> states;          // in the order of definition
  std::vector<C_CounterState*> counters;
};
