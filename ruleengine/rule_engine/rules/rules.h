#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/rules/event_history.h"
#include "ruleengine/rule_engine/rules/time_window.h"

class C_CondNode;
class C_VCDGeometryComponentIfc;

// Listens to one or two event ids and sends one. These ids are the only wiring between rules. Rules live in a pool and
// own nothing. The plain rule passes on every event of its input.
class C_Rule : public C_NCBEventSource<2>, public C_TypeIdentity {
 public:
  ZOR_TYPE_IDENTITY(C_Rule, C_TypeIdentity);
  static constexpr uint32_t kMaxInputs = 2;

  C_Rule(uint32_t outputId, uint32_t inputId) : m_outputId(outputId), m_inputId(inputId) {}

  // May be given events of any id. The event has its own id again afterwards.
  virtual void handleEvent(C_Event& event);
  // Writes one line to the analysis log.
  virtual void print() const;
  // Forgets the stored events.
  virtual void reset() {}
  // 0 when there is no such input.
  virtual uint32_t inputEventId(uint32_t index) const { return index == 0 ? m_inputId : 0; }

 protected:
  // Sends the event under the output id.
  void emit(C_Event& event);

  uint32_t m_outputId;
  uint32_t m_inputId;
};

class C_RuleOr final : public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_RuleOr, C_Rule);

  C_RuleOr(uint32_t outputId, uint32_t inputId, uint32_t secondInputId)
      : C_Rule(outputId, inputId), m_secondInputId(secondInputId) {}

  void handleEvent(C_Event& event) override;
  void print() const override;
  uint32_t inputEventId(uint32_t index) const override {
    return index == 1 ? m_secondInputId : C_Rule::inputEventId(index);
  }

 private:
  uint32_t m_secondInputId;
};

// Passes the events for which the condition holds; all of them when it is null.
class C_RuleCondition final : public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_RuleCondition, C_Rule);

  C_RuleCondition(uint32_t outputId, uint32_t inputId, C_CondNode* condition)
      : C_Rule(outputId, inputId), m_condition(condition) {}

  void handleEvent(C_Event& event) override;
  void print() const override;

 private:
  C_CondNode* m_condition;
};

// The last rule of a statement. It gives the event the statement's EventFlag bits, which stay on the event.
class C_RuleExternal final : public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_RuleExternal, C_Rule);

  C_RuleExternal(uint32_t outputId, uint32_t inputId, uint32_t flags) : C_Rule(outputId, inputId), m_flags(flags) {}

  void handleEvent(C_Event& event) override;
  void print() const override;

 private:
  uint32_t m_flags;
};

enum class StateEdge : uint32_t { OnChange, OnSet, OnClear };

// Passes the changes of a state. A change event does not say which way it went, so the rule asks the scene.
class C_RuleChangingState final : public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_RuleChangingState, C_Rule);

  C_RuleChangingState(uint32_t outputId, uint32_t stateEventId, StateEdge edge, C_VCDGeometryComponentIfc& scene)
      : C_Rule(outputId, stateEventId), m_edge(edge), m_scene(scene) {}

  void handleEvent(C_Event& event) override;
  void print() const override;

 private:
  bool stateIs(bool on, const C_Event& change) const;

  StateEdge m_edge;
  C_VCDGeometryComponentIfc& m_scene;
};

// What stands between the two events of a before-block. Without initialisers, because it lives on the parser's stack.
struct BeforeOperator {
  uint32_t minimum;  // milliseconds
  uint32_t maximum;  // milliseconds; 0 is no limit
  bool negated;
};

// "{A before(min, max) B where condition}": fires at a B for the newest A that lies that far back and meets the
// condition, or, negated, when there is none. An A is not used up by a match.
class C_RuleBefore final : public C_Rule {
 public:
  ZOR_TYPE_IDENTITY(C_RuleBefore, C_Rule);

  // `condition` may be null.
  C_RuleBefore(uint32_t outputId, uint32_t firstId, uint32_t secondId, BeforeOperator before, C_CondNode* condition,
               const C_VCDGeometryComponentIfc& clock);

  void handleEvent(C_Event& event) override;
  void print() const override;
  void reset() override { m_history.clear(); }
  uint32_t inputEventId(uint32_t index) const override { return index == 1 ? m_secondId : C_Rule::inputEventId(index); }

 private:
  bool inWindow(const C_Event& first, const C_Event& second) const {
    return m_window.contains(second.frameTime() - first.frameTime());
  }
  void handleSecond(const C_Event& second);
  void emitSequence(const C_Event& firstEvent, const C_Event& secondEvent);
  void PushEvent(const C_Event& event);

  uint32_t m_secondId;
  BeforeOperator m_before;
  TimeWindow m_window;
  C_CondNode* m_condition;
  const C_VCDGeometryComponentIfc& m_clock;
  EventHistory m_history;
};
