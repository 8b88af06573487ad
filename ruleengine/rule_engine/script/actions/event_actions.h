#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ruleengine/rule_engine/rules/operator_tree.h"
#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/rule_engine/script/parser_values.h"

// Turns event expressions and "Event" statements into operator trees, and owns those. A `condition` may be null.
class EventActions {
 public:
  explicit EventActions(ParseContext& context) : m_context(context) {}

  void resetPass() { m_passedEventCount = 0; }

  EventExpr CreateBasicEvent(VCAEventType type);
  EventExpr CreateBasicEventWithId(VCAEventType type, uint32_t number);
  EventExpr CreateChangingState(StateEdge edge, VCAEventType kind, uint32_t number);
  EventExpr CreateOrNode(EventExpr left, EventExpr right);
  EventExpr CreateWhereNode(EventExpr event, C_CondNode* condition);
  // Refuses a bound that the rule cannot hold.
  BeforeOperator CreateBeforeRange(const ValueRange& seconds);
  EventExpr CreateBeforeNode(EventExpr first, BeforeOperator before, EventExpr second, C_CondNode* condition);

  void CreateEventRoot(uint32_t number, EventExpr event, bool external);
  // The condition listens to its event like a statement, so it gets a root too.
  C_CondNode* CreatePassedEventExpr(EventExpr event, const ValueRange& seconds);

  std::span<C_RootNode* const> roots() const { return m_roots; }
  // Null when no statement has the id.
  C_RootNode* findRoot(uint32_t statementId) const;

 private:
  template <class Node, class... Args>
  Node* makeNode(Args&&... args);
  template <class Node, class... Args>
  Node* makeOperator(Args&&... args);

  ParseContext& m_context;
  std::vector<std::unique_ptr<C_Node>> m_nodes;
  std::vector<C_RootNode*> m_roots;
  uint32_t m_nextInternalId = makeEventId(VCAEventType::Internal);
  uint32_t m_passedEventCount = 0;
};

// The kind under which the states of `kind` are defined.
constexpr IdentifierKind identifierKindOfState(VCAEventType kind) {
  return kind == VCAEventType::ObjectState ? IdentifierKind::ObjectState : IdentifierKind::SimpleState;
}
