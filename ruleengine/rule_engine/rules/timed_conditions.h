#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/rules/condition_tree.h"
#include "ruleengine/rule_engine/rules/event_history.h"
#include "ruleengine/rule_engine/rules/rules.h"
#include "ruleengine/rule_engine/rules/time_window.h"

class C_VCDGeometryComponentIfc;

// "condition within (min, max)": true once the condition has held for the minimum. After the condition has ended it
// stays true for the maximum less the minimum. There is one timer, however many objects the condition is asked about.
class C_TriggerNode final : public C_CondNode {
 public:
  C_TriggerNode(const C_VCDGeometryComponentIfc& clock, C_CondNode* child, TimeWindow window)
      : m_clock(clock), m_child(child), m_window(window) {}
  bool evaluate(EventPair events) override;

 private:
  const C_VCDGeometryComponentIfc& m_clock;
  C_CondNode* m_child;
  TimeWindow m_window;
  uint32_t m_start = 0;
  bool m_childHeld = false;
  bool m_result = false;
};

// "event within (min, max)": true when such an event happened that long ago, to the object of the event being handled
// if there is one. As a rule it only records the events and never sends.
class C_PassedEventNode final : public C_CondNode, public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_PassedEventNode, C_Rule);

  C_PassedEventNode(const C_VCDGeometryComponentIfc& clock, uint32_t watchedId, TimeWindow window)
      : C_Rule(watchedId, watchedId), m_clock(clock), m_window(window) {}

  bool evaluate(EventPair events) override;
  void handleEvent(C_Event& event) override;

 private:
  const C_VCDGeometryComponentIfc& m_clock;
  TimeWindow m_window;
  EventHistory m_history;
};
