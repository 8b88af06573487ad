/*
 * Finds a parsed script's states by event id and gives the scene one bit mask for each of two
 * external state kinds.
 */
#include "ruleengine/rule_engine/script/compiled_script.h"

#include <algorithm>

#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"

namespace {

uint32_t maskOfKind(const std::vector<C_State*>& states, TypeId kind) {
  uint32_t mask = 0;
  for (const C_State* state : states) {
    // State n takes bit n - 1, so states 1 and 3 give 5; the shift needs numbers from 1 to 32.
    if (state->isKindOf(kind)) mask |= 1U << (state->number() - 1);
  }
  return mask;
}

}  // namespace

const C_State* CompiledScript::findState(uint32_t stateEventId) const {
  const auto found = std::ranges::find(states, stateEventId, &C_State::stateEventId);
  return found != states.end() ? *found : nullptr;
}

void CompiledScript::publishExternalStates(C_VCDGeometryComponentIfc& scene) const {
  scene.setObjectStateMask(maskOfKind(states, C_StateObjectExternal::staticTypeId()));
  scene.setSimpleStateMask(maskOfKind(states, C_StateSimpleExternal::staticTypeId()));
}
