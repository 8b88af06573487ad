#include "ruleengine/rule_engine/rules/states.h"

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"

void C_StateSimple::update(C_VCDGeometryComponentIfc& scene) {
  scene.setSimpleState(number(), m_condition->evaluate({}), m_delays.on, m_delays.off);
}

void C_StateObject::update(C_VCDGeometryComponentIfc& scene) {
  // Conditions know objects only through events.
  C_EventVCA subject;
  for (C_VCDObjectState* object = scene.firstObject(); object != nullptr; object = scene.nextObject(*object)) {
    if (!scene.isObjectCurrent(*object)) continue;
    subject.m_objectId = scene.getObjectId(*object);
    scene.setObjectState(*object, number(), m_condition->evaluate({&subject}), m_delays.on);
  }
}

void C_CounterState::ProcessCounter(C_VCDGeometryComponentIfc& scene) const {
  const std::optional<TypedValue> value = m_expression->evaluate({});
  const bool countable = value && value->type == ValueType::Unsigned;
  if (!countable) vcaLog("ERROR C_CounterExpr::ProcessCounter %u\n", m_number);
  scene.setCounterValue(m_number, countable ? value->bits : 0);
}
