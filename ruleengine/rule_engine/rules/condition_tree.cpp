/*
 * Evaluates the comparisons, ranges, event attributes and arithmetic of a script's conditions.
 * Number nodes hand typed values up to condition nodes, which turn them into true or false. A
 * missing value passes up through arithmetic and makes the comparison or range test above it
 * false. Types are settled when a node is built, so a child must exist before its parent and keep
 * its type.
 */
#include "ruleengine/rule_engine/rules/condition_tree.h"

#include <cmath>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/events/event.h"

namespace {

constexpr float kFullTurn = 360;

// Integers count as unsigned here, whatever their type.
float comparedAsFloat(TypedValue value) {
  return isFloatType(value.type) ? value.asFloat() : static_cast<float>(value.bits);
}

// Nothing when a side has no value.
std::optional<bool> areEqual(const C_NumNode& leftNode, const C_NumNode& rightNode, EventPair events) {
  const std::optional<TypedValue> left = leftNode.evaluate(events);
  const std::optional<TypedValue> right = rightNode.evaluate(events);
  if (!left || !right) return std::nullopt;
  // Comparing the bits keeps large integers apart: as floats, 16777216 and 16777217 would be
  // equal.
  if (!isFloatType(left->type) && !isFloatType(right->type)) return left->bits == right->bits;
  return comparedAsFloat(*left) == comparedAsFloat(*right);
}

// Moves the range by whole turns until it starts in [0, 360). Without a low end it starts at 0 degrees.
ValueRange toAngleRange(const ValueRange& range) {
  const float low = range.low.isOpen() ? 0 : castNumber(range.low, ValueType::Angle).asFloat();
  const float high = castNumber(range.high, ValueType::Angle).asFloat();
  // For (-10, 10) this is -360, which gives 350 to 370. Both ends move by the same amount, so the
  // width stays and the high end may exceed 360.
  const float turns = std::floor(low / kFullTurn) * kFullTurn;
  return {TypedValue::ofFloat(low - turns, ValueType::Angle), TypedValue::ofFloat(high - turns, ValueType::Angle)};
}

// A negative end would keep its bits and be the largest number.
ValueRange toUnsignedRange(const ValueRange& range) {
  const auto toUnsigned = [](TypedValue end) {
    return end.number() < 0 ? TypedValue::ofUnsigned(0) : castNumber(end, ValueType::Unsigned);
  };
  return {toUnsigned(range.low), toUnsigned(range.high)};
}

ValueRange toRangeOf(ValueType type, const ValueRange& range) {
  if (type == ValueType::Angle) return toAngleRange(range);
  if (type == ValueType::Unsigned) return toUnsignedRange(range);
  return {castNumber(range.low, type), castNumber(range.high, type)};
}

}  // namespace

bool C_EqualCondNode::evaluate(EventPair events) { return areEqual(*m_left, *m_right, events).value_or(false); }

// A missing side counts as equal here, so that the negation gives false.
bool C_UnequalCondNode::evaluate(EventPair events) { return !areEqual(*m_left, *m_right, events).value_or(true); }

// The range is converted once, to the child's type, so evaluate() can compare without casting.
C_WithinNode::C_WithinNode(const C_NumNode* child, const ValueRange& range)
    : m_child(child), m_range(toRangeOf(child->type(), range)) {}

bool C_WithinNode::evaluate(EventPair events) {
  const std::optional<TypedValue> value = m_child->evaluate(events);
  if (!value) return false;
  if (value->type == ValueType::Unsigned) return m_range.low.bits <= value->bits && value->bits <= m_range.high.bits;
  if (!isFloatType(value->type)) {
    vcaLog("WithinNode\t: unhandled\treturn type!\n");
    return false;
  }
  float number = value->asFloat();
  if (value->type == ValueType::Angle) {
    if (number < 0 || number >= kFullTurn) vcaLog("WithinNode\t: GetAngle out\tof\trange! %f\n", number);
    // In a range of 350 to 370, the angle 5 becomes 365 and is accepted, while 20 becomes 380 and
    // is not.
    if (number < m_range.low.asFloat()) number += kFullTurn;
  }
  return m_range.low.asFloat() <= number && number <= m_range.high.asFloat();
}

bool C_WithinNode::isRangeOrdered() const {
  // This judges the converted range. Angles given as (350, 10) stay 350 to 10 and are not ordered;
  // (-10, 10) became 350 to 370 and is.
  const ValueType type = m_range.low.type;
  return (type == ValueType::Unsigned || type == ValueType::Signed || isFloatType(type)) && m_range.isOrdered();
}

C_EventAttributeNode::C_EventAttributeNode(EventSide side, uint32_t index)
    : C_NumNode(ValueType::ObjectId), m_side(side), m_index(index) {
  // A bad reference is only logged; the node still exists, and evaluate() gives no value for it.
  if (side == EventSide::Unnamed) vcaLog("Error C_EventAttribute: reference is not defined\n");
  if (index > 1) vcaLog("Error C_EventAttribute: attribute is not defined\n");
}

std::optional<TypedValue> C_EventAttributeNode::evaluate(EventPair events) const {
  const auto* event = safeDowncast<C_EventVCA>(m_side == EventSide::First ? events.first : events.second);
  // The side is checked again because Unnamed would otherwise pass for the second event.
  if (event == nullptr || m_side == EventSide::Unnamed || m_index > 1) return std::nullopt;
  // An event without an object gives the id 0, which is a value and not a missing one.
  return TypedValue{ValueType::ObjectId, m_index == 0 ? event->m_objectId : event->m_subId};
}

C_ArithmeticNode::C_ArithmeticNode(const C_NumNode* left, const C_NumNode* right)
    : C_NumNode(isFloatType(left->type()) && isFloatType(right->type()) ? ValueType::Float : ValueType::Unsigned),
      m_left(left),
      m_right(right) {}

std::optional<TypedValue> C_ArithmeticNode::evaluate(EventPair events) const {
  const std::optional<TypedValue> left = m_left->evaluate(events);
  const std::optional<TypedValue> right = m_right->evaluate(events);
  if (!left || !right) return std::nullopt;
  if (type() == ValueType::Float) return TypedValue::ofFloat(combine(left->asFloat(), right->asFloat()));
  // With one float operand, 2.9 + 3 is 2 + 3 = 5. Unsigned sums wrap at 32 bits.
  return TypedValue::ofUnsigned(
      combine(castNumber(*left, ValueType::Unsigned).bits, castNumber(*right, ValueType::Unsigned).bits));
}
