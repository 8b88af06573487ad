#include "ruleengine/rule_engine/rules/timed_conditions.h"

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"

bool C_TriggerNode::evaluate(EventPair events) {
  const uint32_t now = m_clock.getCurrentTime();
  const bool holds = m_child->evaluate(events);
  if (holds && m_result) {
    m_start = now - m_window.minimum;
  } else if (holds && !m_childHeld) {
    m_start = now;
  }
  m_childHeld = holds;
  m_result = (holds || m_result) && m_window.contains(now - m_start);
  return m_result;
}

bool C_PassedEventNode::evaluate(EventPair events) {
  const uint32_t now = m_clock.getCurrentTime();
  m_history.expire(now, m_window.maximum);
  const auto* subject = safeDowncast<C_EventVCA>(events.first);
  const auto counts = [&](const C_Event& passed) {
    if (!m_window.contains(now - passed.frameTime())) return false;
    if (subject == nullptr) return true;
    const auto* inScene = safeDowncast<C_EventVCA>(&passed);
    return inScene != nullptr && inScene->m_objectId == subject->m_objectId;
  };
  return m_history.findNewest(counts) != nullptr;
}

void C_PassedEventNode::handleEvent(C_Event& event) {
  if (event.eventId() != m_inputId) return;
  m_history.push(event, [this](const C_Event& dropped) {
    if (m_clock.getCurrentTime() - dropped.frameTime() > m_window.maximum) return;
    vcaLog("warning C_PassedEventNode::PushEvent : ring buffer of rule %d is full and event %d is deleted\n", m_inputId,
           dropped.eventId());
  });
}
