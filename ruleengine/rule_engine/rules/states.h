#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/rule_engine/rules/condition_tree.h"
#include "ruleengine/vcd/packet/type_identity.h"

class C_VCDGeometryComponentIfc;

// In 90 kHz ticks.
struct StateDelays {
  uint32_t on = 0;
  uint32_t off = 0;  // only simple states have one
};

// Writes the result of a condition into the scene, which keeps the state's value, applies the delays and sends the
// change events. States live in a pool and own nothing.
class C_State : public C_TypeIdentity {
 public:
  ZOR_TYPE_IDENTITY(C_State, C_TypeIdentity);

  C_State(uint32_t stateEventId, C_CondNode* condition, StateDelays delays)
      : m_stateEventId(stateEventId), m_delays(delays), m_condition(condition) {}

  virtual void update(C_VCDGeometryComponentIfc& scene) = 0;

  uint32_t stateEventId() const { return m_stateEventId; }
  uint32_t number() const { return eventInstanceOf(m_stateEventId); }

 protected:
  uint32_t m_stateEventId;
  StateDelays m_delays;
  C_CondNode* m_condition;
};

// One value for the whole scene.
class C_StateSimple : public C_State {
 public:
  ZOR_TYPE_IDENTITY(C_StateSimple, C_State);
  using C_State::C_State;
  void update(C_VCDGeometryComponentIfc& scene) override;
};

// One value for each object. An object that is missing from the frame keeps its value.
class C_StateObject : public C_State {
 public:
  ZOR_TYPE_IDENTITY(C_StateObject, C_State);
  using C_State::C_State;
  void update(C_VCDGeometryComponentIfc& scene) override;
};

// The external states, which raise an alarm, differ only in their type.
class C_StateSimpleExternal final : public C_StateSimple {
 public:
  ZOR_TYPE_IDENTITY(C_StateSimpleExternal, C_StateSimple);
  using C_StateSimple::C_StateSimple;
};

class C_StateObjectExternal final : public C_StateObject {
 public:
  ZOR_TYPE_IDENTITY(C_StateObjectExternal, C_StateObject);
  using C_StateObject::C_StateObject;
};

// A counter that follows an expression.
class C_CounterState {
 public:
  C_CounterState(uint32_t number, const C_NumNode* expression) : m_number(number), m_expression(expression) {}

  // Writes the expression's value into the scene's counter; 0 when it has none or is not an unsigned integer.
  void ProcessCounter(C_VCDGeometryComponentIfc& scene) const;

 private:
  uint32_t m_number;
  const C_NumNode* m_expression;
};
