/*
 * Builds operator trees for event expressions from the leaves up: each Create method takes its
 * operands as EventExpr values and returns one that pairs a new node with the attributes a
 * condition may name. The methods run in both passes of ParseContext. Faults, needed scene data
 * and definitions go to that context, while nodes are made only when building, so the checking
 * pass works with null nodes. m_nodes owns the event nodes; m_roots points to those that complete
 * a tree, and findRoot searches them.
 */
#include "ruleengine/rule_engine/script/actions/event_actions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ruleengine/rule_engine/rules/timed_conditions.h"
#include "ruleengine/rule_engine/script/script_numbers.h"

namespace {

// An external statement is held to the smaller of this and kMaxExternalId.
constexpr uint32_t kMaxEventStatementId = 32;

// What the number behind an event's keyword must have been defined as.
std::optional<IdentifierKind> sourceKindOf(VCAEventType type) {
  switch (type) {
    case VCAEventType::Event: return IdentifierKind::Event;
    case VCAEventType::CrossedLine: return IdentifierKind::Line;
    case VCAEventType::EnteredField:
    case VCAEventType::LeftField: return IdentifierKind::Field;
    case VCAEventType::FollowedRoute: return IdentifierKind::Route;
    case VCAEventType::GroupIncreased: return IdentifierKind::GroupDetector;
    case VCAEventType::DetectedAttribute: return IdentifierKind::AttributeDetector;
    default: return std::nullopt;
  }
}

// An operator's result stands for no single event, so type and number are cleared.
EventExpr composed(const C_Node* node, const EventTuple* tuple) { return {node, tuple, VCAEventType{}, 0}; }

}  // namespace

// Null in the checking pass.
template <class Node, class... Args>
Node* EventActions::makeNode(Args&&... args) {
  if (!m_context.isBuilding()) return nullptr;
  m_nodes.push_back(std::make_unique<Node>(std::forward<Args>(args)...));
  // The raw pointer stays valid when m_nodes grows, since only the unique_ptrs move.
  return static_cast<Node*>(m_nodes.back().get());
}

template <class Node, class... Args>
Node* EventActions::makeOperator(Args&&... args) {
  // The id is drawn only when building, so the checking pass uses none up.
  return m_context.isBuilding() ? makeNode<Node>(m_nextInternalId++, std::forward<Args>(args)...) : nullptr;
}

EventExpr EventActions::CreateBasicEvent(VCAEventType type) {
  m_context.need({VcaType::Qen});
  if (type == VCAEventType::BestFace) m_context.need({VcaType::FaceData});
  return {makeNode<C_BasicEvent>(makeEventId(type)), m_context.tuples().eventTuple(type), type, 0};
}

EventExpr EventActions::CreateBasicEventWithId(VCAEventType type, uint32_t number) {
  m_context.need({VcaType::Qen});
  // Types that sourceKindOf does not map are accepted without a check of the number.
  if (const auto kind = sourceKindOf(type)) m_context.requireIdentifier(number, *kind);
  return {makeNode<C_BasicEvent>(makeEventId(type, number)), m_context.tuples().eventTuple(type), type, number};
}

EventExpr EventActions::CreateChangingState(StateEdge edge, VCAEventType kind, uint32_t number) {
  m_context.need({VcaType::Qen});
  m_context.requireIdentifier(number, identifierKindOfState(kind));
  return composed(makeOperator<C_ChangingState>(makeEventId(kind, number), edge, m_context.scene()),
                  m_context.tuples().stateTuple(kind));
}

// Either side may be the one that occurs, so only shared attributes can be named afterwards:
// Merged or Appeared leaves "oid" but not "oid2".
EventExpr EventActions::CreateOrNode(EventExpr left, EventExpr right) {
  return composed(makeOperator<C_OrNode>(left.node, right.node),
                  C_EventTupleInfo::commonTuple(left.tuple, right.tuple));
}

EventExpr EventActions::CreateWhereNode(EventExpr event, C_CondNode* condition) {
  // Without a condition the event passes through with its type and number intact, which composed
  // would clear.
  if (condition == nullptr) return event;
  return composed(makeOperator<C_WhereNode>(event.node, condition), event.tuple);
}

BeforeOperator EventActions::CreateBeforeRange(const ValueRange& seconds) {
  m_context.checkDuration("before", seconds);
  return {toMilli(seconds.low), toMilli(seconds.high), false};
}

EventExpr EventActions::CreateBeforeNode(EventExpr first, BeforeOperator before, EventExpr second,
                                         C_CondNode* condition) {
  // An inverted range is reported by its lower bound in milliseconds, 5000 for 5 to 2 seconds, and
  // parsing goes on.
  if (before.minimum > before.maximum) m_context.reportValueError(before.minimum, ParserError::InvalidValue);
  return composed(makeOperator<C_BeforeNode>(first.node, second.node, before, condition, m_context.scene()),
                  second.tuple);
}

void EventActions::CreateEventRoot(uint32_t number, EventExpr event, bool external) {
  m_context.checkStatementNumber(IdentifierKind::Event, number, kMaxEventStatementId, external);
  m_context.defineIdentifier(number, IdentifierKind::Event);
  // In the checking pass makeNode gives null, and a null root would be dereferenced by findRoot.
  if (!m_context.isBuilding()) return;

  if (external) m_context.scene().setTaskEventId(number, TaskRecord::kExternalEvent);
  m_roots.push_back(makeNode<C_RootNode>(makeEventId(VCAEventType::Event, number), event.node, external));
}

C_CondNode* EventActions::CreatePassedEventExpr(EventExpr event, const ValueRange& seconds) {
  m_context.checkDuration("within", seconds);
  // resetPass has to zero the counter between passes, or two conditions numbered 1 and 2 while
  // checking would become 3 and 4 while building.
  const uint32_t number = ++m_passedEventCount;
  m_context.defineIdentifier(number, IdentifierKind::PassedEvent);
  const uint32_t watchedId = event.node != nullptr ? event.node->eventId() : 0;
  // Called in both passes, because the checking pass adds the node's size to the pool here.
  auto* condition = m_context.make<C_PassedEventNode>(m_context.scene(), watchedId, TimeWindow::fromSeconds(seconds));
  if (m_context.isBuilding()) {
    m_roots.push_back(makeNode<C_StateNode>(makeEventId(VCAEventType::PassedEvent, number), event.node, condition));
  }
  return condition;
}

C_RootNode* EventActions::findRoot(uint32_t statementId) const {
  const auto found = std::ranges::find(m_roots, statementId, &C_Node::eventId);
  return found != m_roots.end() ? *found : nullptr;
}
