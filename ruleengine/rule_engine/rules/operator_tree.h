#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ruleengine/rule_engine/rules/rule_pool.h"

// A statement's event expression as it was parsed. Each operator becomes one rule that listens to the ids of its
// operands and sends its own. A node does not own its operands; their pointers are never null.
class C_Node {
 public:
  virtual ~C_Node() = default;

  uint32_t eventId() const { return m_eventId; }

  // Of the whole subtree: the bytes that its rules take of the pool, and their number.
  size_t ruleBytes() const { return m_ruleBytes; }
  uint32_t ruleCount() const { return m_ruleCount; }
  // Appends the subtree's rules, each before those of its operands. One that the pool has no room for is null.
  void createRules(std::vector<C_Rule*>& rules, C_MMgrRules& pool) const;

 protected:
  // A node without a rule.
  explicit C_Node(uint32_t eventId) : m_eventId(eventId) {}
  C_Node(uint32_t eventId, size_t ownRuleBytes, const C_Node* left = nullptr, const C_Node* right = nullptr);

  uint32_t leftId() const { return m_left->eventId(); }
  uint32_t rightId() const { return m_right->eventId(); }

 private:
  virtual C_Rule* createRule(C_MMgrRules& pool) const = 0;

  uint32_t m_eventId;
  uint32_t m_ruleCount = 0;
  size_t m_ruleBytes = 0;
  const C_Node* m_left = nullptr;
  const C_Node* m_right = nullptr;
};

// An event of the scene or of another statement.
class C_BasicEvent final : public C_Node {
 public:
  explicit C_BasicEvent(uint32_t eventId) : C_Node(eventId) {}

 private:
  C_Rule* createRule(C_MMgrRules& /*pool*/) const override { return nullptr; }
};

class C_ChangingState final : public C_Node {
 public:
  C_ChangingState(uint32_t eventId, uint32_t stateEventId, StateEdge edge, C_VCDGeometryComponentIfc& scene)
      : C_Node(eventId, C_MMgrBase::bytesOf<C_RuleChangingState>()),
        m_stateEventId(stateEventId),
        m_edge(edge),
        m_scene(scene) {}

 private:
  C_Rule* createRule(C_MMgrRules& pool) const override {
    return pool.createRule<C_RuleChangingState>(eventId(), m_stateEventId, m_edge, m_scene);
  }

  uint32_t m_stateEventId;
  StateEdge m_edge;
  C_VCDGeometryComponentIfc& m_scene;
};

class C_OrNode final : public C_Node {
 public:
  C_OrNode(uint32_t eventId, const C_Node* left, const C_Node* right)
      : C_Node(eventId, C_MMgrBase::bytesOf<C_RuleOr>(), left, right) {}

 private:
  C_Rule* createRule(C_MMgrRules& pool) const override {
    return pool.createRule<C_RuleOr>(eventId(), leftId(), rightId());
  }
};

class C_WhereNode final : public C_Node {
 public:
  C_WhereNode(uint32_t eventId, const C_Node* child, C_CondNode* condition)
      : C_Node(eventId, C_MMgrBase::bytesOf<C_RuleCondition>(), child), m_condition(condition) {}

 private:
  C_Rule* createRule(C_MMgrRules& pool) const override {
    return pool.createRule<C_RuleCondition>(eventId(), leftId(), m_condition);
  }

  C_CondNode* m_condition;
};

class C_BeforeNode final : public C_Node {
 public:
  // `condition` may be null.
  C_BeforeNode(uint32_t eventId, const C_Node* first, const C_Node* second, BeforeOperator before,
               C_CondNode* condition, const C_VCDGeometryComponentIfc& clock)
      : C_Node(eventId, C_MMgrBase::bytesOf<C_RuleBefore>(), first, second),
        m_before(before),
        m_condition(condition),
        m_clock(clock) {}

 private:
  C_Rule* createRule(C_MMgrRules& pool) const override {
    return pool.createRule<C_RuleBefore>(eventId(), leftId(), rightId(), m_before, m_condition, m_clock);
  }

  BeforeOperator m_before;
  C_CondNode* m_condition;
  const C_VCDGeometryComponentIfc& m_clock;
};

// The root of an "Event" statement.
class C_RootNode : public C_Node {
 public:
  C_RootNode(uint32_t statementId, const C_Node* child, bool external)
      : C_Node(statementId, C_MMgrBase::bytesOf<C_RuleExternal>(), child),
        m_flags(external ? EventFlag::External : 0) {}

  // Marks the statement as one whose events a counter counts.
  void setFlag() { m_flags |= EventFlag::Counting; }

 protected:
  // A root whose rule is not in the pool.
  C_RootNode(uint32_t id, const C_Node* child) : C_Node(id, 0, child) {}

 private:
  C_Rule* createRule(C_MMgrRules& pool) const override {
    return pool.createRule<C_RuleExternal>(eventId(), leftId(), m_flags);
  }

  uint32_t m_flags = 0;
};

// The root of the event in a passed-event condition. Its rule is the condition itself.
class C_StateNode final : public C_RootNode {
 public:
  C_StateNode(uint32_t id, const C_Node* child, C_Rule* rule) : C_RootNode(id, child), m_rule(rule) {}

 private:
  C_Rule* createRule(C_MMgrRules& /*pool*/) const override { return m_rule; }

  C_Rule* m_rule;
};
