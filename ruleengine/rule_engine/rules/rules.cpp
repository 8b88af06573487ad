#include "ruleengine/rule_engine/rules/rules.h"

#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/rules/condition_tree.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"

void C_Rule::emit(C_Event& event) {
  const uint32_t ownId = std::exchange(event.m_eventId, m_outputId);
  send(event);
  event.m_eventId = ownId;
}

void C_Rule::handleEvent(C_Event& event) {
  if (event.eventId() == m_inputId) emit(event);
}

void C_Rule::print() const { vcaLog("EventID: %#6x := EventID: %#6x (C_Rule)\n", m_outputId, m_inputId); }

void C_RuleOr::handleEvent(C_Event& event) {
  if (event.eventId() == m_inputId || event.eventId() == m_secondInputId) emit(event);
}

void C_RuleOr::print() const {
  vcaLog("EventID: %#6x := EventID: %#6x Or EventID: %#6x (C_RuleOr)\n", m_outputId, m_inputId, m_secondInputId);
}

void C_RuleCondition::handleEvent(C_Event& event) {
  if (event.eventId() == m_inputId && (m_condition == nullptr || m_condition->evaluate({&event}))) emit(event);
}

void C_RuleCondition::print() const {
  vcaLog("EventID: %#6x := EventID: %#6x (C_RuleCondition)\n", m_outputId, m_inputId);
}

void C_RuleExternal::handleEvent(C_Event& event) {
  if (event.eventId() != m_inputId) return;
  event.m_flags = m_flags;
  emit(event);
}

void C_RuleExternal::print() const {
  vcaLog("\nExt(%d) EventID: %#6x := EventID: %#6x (C_RuleExternal)\n", m_flags, m_outputId, m_inputId);
}

void C_RuleChangingState::handleEvent(C_Event& event) {
  if (event.eventId() != m_inputId) return;
  if (m_edge == StateEdge::OnChange || stateIs(m_edge == StateEdge::OnSet, event)) emit(event);
}

// The state of an object that is gone is neither on nor off.
bool C_RuleChangingState::stateIs(bool on, const C_Event& change) const {
  if (change.eventType() == VCAEventType::SimpleState) return m_scene.getSimpleState(change.instance()) == on;
  const auto* inScene = safeDowncast<C_EventVCA>(&change);
  if (inScene == nullptr || change.eventType() != VCAEventType::ObjectState) return false;
  const C_VCDObjectState* object = m_scene.getObject(inScene->m_objectId);
  return object != nullptr && m_scene.getObjectState(*object, change.instance()) == on;
}

void C_RuleChangingState::print() const {
  vcaLog("EventID: %#6x := EventID: %#6x (C_RuleChangingState)\n", m_outputId, m_inputId);
}

C_RuleBefore::C_RuleBefore(uint32_t outputId, uint32_t firstId, uint32_t secondId, BeforeOperator before,
                           C_CondNode* condition, const C_VCDGeometryComponentIfc& clock)
    : C_Rule(outputId, firstId),
      m_secondId(secondId),
      m_before(before),
      m_window{millisecondsToTicks(before.minimum), millisecondsToTicks(before.maximum)},
      m_condition(condition),
      m_clock(clock) {}

// When both inputs are one id, an event is first the B of the earlier ones and then an A, never its own.
void C_RuleBefore::handleEvent(C_Event& event) {
  m_history.expire(m_clock.getCurrentTime(), m_window.maximum != 0 ? m_window.maximum : UINT32_MAX);
  if (event.eventId() == m_secondId) handleSecond(event);
  if (event.eventId() == m_inputId) PushEvent(event);
}

void C_RuleBefore::handleSecond(const C_Event& second) {
  const C_Event* match = m_history.findNewest([&](const C_Event& first) {
    return inWindow(first, second) && (m_condition == nullptr || m_condition->evaluate({&first, &second}));
  });
  if (match != nullptr && !m_before.negated) emitSequence(*match, second);
  if (match == nullptr && m_before.negated) emitSequence(second, second);
}

void C_RuleBefore::emitSequence(const C_Event& firstEvent, const C_Event& secondEvent) {
  const auto* first = safeDowncast<C_EventVCA>(&firstEvent);
  const auto* second = safeDowncast<C_EventVCA>(&secondEvent);
  if (first == nullptr || second == nullptr) return;
  C_EventVCA sequence(m_outputId, second->frameTime(), second->m_objectId, second->m_subId, first->m_box);
  sequence.m_eventTime = first->eventTime();
  send(sequence);
}

void C_RuleBefore::PushEvent(const C_Event& event) {
  m_history.push(event, [&](const C_Event& dropped) {
    if (!inWindow(dropped, event)) return;
    vcaLog("warning C_RuleBefore::PushEvent : ring buffer of rule %d is full and event %d is deleted\n", m_outputId,
           dropped.eventId());
  });
}

void C_RuleBefore::print() const {
  vcaLog("EventID: %#6x := EventID: %#6x neg(%d) Before( %d, %d ) EventID: %#6x\n", m_outputId, m_inputId,
         m_before.negated, m_before.minimum, m_before.maximum, m_secondId);
}
