#pragma once

#include <cstdint>
#include <optional>

#include "ruleengine/rule_engine/rules/typed_value.h"

class C_Event;

// The nodes of conditions and expressions. They live in a pool, own nothing, and refer to their children by pointers
// that are never null.

// The events that a condition may refer to. A simple state or a counter has neither, only a before-block a second.
struct EventPair {
  const C_Event* first = nullptr;
  const C_Event* second = nullptr;
};

// One of an EventPair, as a script names it.
enum class EventSide : uint32_t { Unnamed, First, Second };

class C_CondNode {
 public:
  virtual ~C_CondNode() = default;
  virtual bool evaluate(EventPair events) = 0;
};

class C_NumNode {
 public:
  explicit C_NumNode(ValueType type) : m_type(type) {}
  virtual ~C_NumNode() = default;

  // A value of type(), or nothing when there is none now, such as the speed of an object that is gone.
  virtual std::optional<TypedValue> evaluate(EventPair events) const = 0;
  ValueType type() const { return m_type; }

 private:
  ValueType m_type;
};

class C_BoolCondNode final : public C_CondNode {
 public:
  explicit C_BoolCondNode(bool value) : m_value(value) {}
  bool evaluate(EventPair /*events*/) override { return m_value; }

 private:
  bool m_value;
};
using C_ConstantExpr = C_BoolCondNode;

class C_NotCondNode final : public C_CondNode {
 public:
  explicit C_NotCondNode(C_CondNode* child) : m_child(child) {}
  bool evaluate(EventPair events) override { return !m_child->evaluate(events); }

 private:
  C_CondNode* m_child;
};

template <class Child>
class C_BinaryCondNode : public C_CondNode {
 public:
  C_BinaryCondNode(Child* left, Child* right) : m_left(left), m_right(right) {}

 protected:
  Child* m_left;
  Child* m_right;
};

// "and" and "or" leave their right side unevaluated when the left one decides.
class C_AndCondNode final : public C_BinaryCondNode<C_CondNode> {
 public:
  using C_BinaryCondNode::C_BinaryCondNode;
  bool evaluate(EventPair events) override { return m_left->evaluate(events) && m_right->evaluate(events); }
};

class C_OrCondNode final : public C_BinaryCondNode<C_CondNode> {
 public:
  using C_BinaryCondNode::C_BinaryCondNode;
  bool evaluate(EventPair events) override { return m_left->evaluate(events) || m_right->evaluate(events); }
};

// "==" and "!=" are both false when a side has no value.
class C_EqualCondNode final : public C_BinaryCondNode<const C_NumNode> {
 public:
  using C_BinaryCondNode::C_BinaryCondNode;
  bool evaluate(EventPair events) override;
};

class C_UnequalCondNode final : public C_BinaryCondNode<const C_NumNode> {
 public:
  using C_BinaryCondNode::C_BinaryCondNode;
  bool evaluate(EventPair events) override;
};

// A range of angles runs upward from its low end and may pass through 0 degrees: (-10, 10) accepts 355 and 5. For an
// unsigned value, such as a count, a negative end is 0.
class C_WithinNode final : public C_CondNode {
 public:
  C_WithinNode(const C_NumNode* child, const ValueRange& range);
  bool evaluate(EventPair events) override;

  // Whether the low end does not pass the high one in the child's type.
  bool isRangeOrdered() const;

 private:
  const C_NumNode* m_child;
  ValueRange m_range;  // of the child's type
};

class C_ConstantNode final : public C_NumNode {
 public:
  explicit C_ConstantNode(TypedValue value) : C_NumNode(value.type), m_bits(value.bits) {}
  std::optional<TypedValue> evaluate(EventPair /*events*/) const override { return TypedValue{type(), m_bits}; }

 private:
  uint32_t m_bits;
};

// An object id that an event carries.
class C_EventAttributeNode final : public C_NumNode {
 public:
  // `index` is the attribute's place in the event's tuple: 0 for the object id, 1 for the sub id.
  C_EventAttributeNode(EventSide side, uint32_t index);
  std::optional<TypedValue> evaluate(EventPair events) const override;

 private:
  EventSide m_side;
  uint32_t m_index;
};

// Floats when both operands are floats; otherwise a float operand is truncated and the result is unsigned.
class C_ArithmeticNode : public C_NumNode {
 public:
  C_ArithmeticNode(const C_NumNode* left, const C_NumNode* right);
  std::optional<TypedValue> evaluate(EventPair events) const final;

 private:
  virtual float combine(float left, float right) const = 0;
  virtual uint32_t combine(uint32_t left, uint32_t right) const = 0;

  const C_NumNode* m_left;
  const C_NumNode* m_right;
};

class C_AddNumExprNode final : public C_ArithmeticNode {
 public:
  using C_ArithmeticNode::C_ArithmeticNode;

 private:
  float combine(float left, float right) const override { return left + right; }
  uint32_t combine(uint32_t left, uint32_t right) const override { return left + right; }
};

// The unsigned difference stops at 0: scripts subtract those who left from those who came.
class C_SubtractNumExprNode final : public C_ArithmeticNode {
 public:
  using C_ArithmeticNode::C_ArithmeticNode;

 private:
  float combine(float left, float right) const override { return left - right; }
  uint32_t combine(uint32_t left, uint32_t right) const override { return left > right ? left - right : 0; }
};
