#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/rule_engine/rules/condition_tree.h"

// The attributes of an event that a condition can name.
class EventTuple {
 public:
  // Fills a free slot; there are two. `name` is not copied.
  void SetAttribute(uint32_t index, ValueType type, const char* name);

  uint32_t count() const { return m_count; }
  std::optional<uint32_t> attributeIndex(std::string_view name) const;
  // None and null for an index out of range.
  ValueType attributeType(uint32_t index) const;
  const char* attributeName(uint32_t index) const;

 private:
  struct Attribute {
    const char* name = nullptr;
    ValueType type = ValueType::None;
  };

  bool checkIndex(uint32_t index) const;

  std::array<Attribute, 2> m_attributes;
  uint32_t m_count = 0;
};

// The events whose attributes a condition sees: none, one, or the two of a before-block. Without initialisers, because
// it lives on the parser's stack.
struct TupleScope {
  // The event whose object a predicate without an argument means.
  EventSide subject() const {
    if (second != nullptr) return EventSide::Second;
    return first != nullptr ? EventSide::First : EventSide::Unnamed;
  }

  const EventTuple* first;
  const EventTuple* second;
};

// The tuples that there are, and those in scope. The pointers live as long as this object.
class C_EventTupleInfo {
 public:
  static constexpr const char* kObjectId = "oid";

  C_EventTupleInfo();

  // Null for a type that is no event, or no state.
  const EventTuple* eventTuple(VCAEventType type) const;
  const EventTuple* stateTuple(VCAEventType kind) const;
  // The attributes that both have.
  static const EventTuple* commonTuple(const EventTuple* left, const EventTuple* right);

  const TupleScope& scope() const { return m_scope; }
  // Gives the scope that held until now, to be set again when the block ends.
  TupleScope setScope(TupleScope scope);

 private:
  EventTuple m_oneObject;
  EventTuple m_twoObjects;
  EventTuple m_noObject;
  TupleScope m_scope{};
};
