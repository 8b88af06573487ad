/*
 * Keeps three fixed attribute tuples, with no, one or two object ids, and hands out pointers to
 * them by event type or state kind. It also holds the scope that conditions are resolved in, which
 * callers swap and restore around a block.
 */
#include "ruleengine/rule_engine/script/event_tuple_info.h"

#include <utility>

#include "ruleengine/base/log.h"

bool EventTuple::checkIndex(uint32_t index) const {
  if (index < m_attributes.size()) return true;
  vcaLog("Error out of range in file %s and line %d\n", __FILE__, __LINE__);
  return false;
}

void EventTuple::SetAttribute(uint32_t index, ValueType type, const char* name) {
  // A filled slot keeps its first name, so m_count rises once per slot.
  if (!checkIndex(index) || m_attributes[index].name != nullptr) return;
  m_attributes[index] = {name, type};
  ++m_count;
}

std::optional<uint32_t> EventTuple::attributeIndex(std::string_view name) const {
  for (uint32_t index = 0; index < m_attributes.size(); ++index) {
    // The null test comes first because a string_view cannot be compared with a null pointer.
    if (m_attributes[index].name != nullptr && m_attributes[index].name == name) return index;
  }
  return std::nullopt;
}

ValueType EventTuple::attributeType(uint32_t index) const {
  return checkIndex(index) ? m_attributes[index].type : ValueType::None;
}

const char* EventTuple::attributeName(uint32_t index) const {
  return checkIndex(index) ? m_attributes[index].name : nullptr;
}

// Both tuples hold "oid" at index 0, so an index found in the smaller one means the same in the
// larger.
C_EventTupleInfo::C_EventTupleInfo() {
  m_oneObject.SetAttribute(0, ValueType::ObjectId, kObjectId);
  m_twoObjects.SetAttribute(0, ValueType::ObjectId, kObjectId);
  m_twoObjects.SetAttribute(1, ValueType::ObjectId, "oid2");
}

const EventTuple* C_EventTupleInfo::eventTuple(VCAEventType type) const {
  using enum VCAEventType;
  for (VCAEventType known : {Merged, Split, GroupIncreased}) {
    if (type == known) return &m_twoObjects;
  }
  for (VCAEventType known : {Event, Idled, Removed, CrossedLine, Appeared, Disappeared, BestFace, DetectedAttribute,
                             EnteredField, LeftField, Started, Placed, Stopped, Taken, FollowedRoute}) {
    if (type == known) return &m_oneObject;
  }
  vcaLog("Error C_EventTuplePredefined: event is not defined\n");
  return nullptr;
}

const EventTuple* C_EventTupleInfo::stateTuple(VCAEventType kind) const {
  if (kind == VCAEventType::ObjectState) return &m_oneObject;
  if (kind == VCAEventType::SimpleState) return &m_noObject;
  vcaLog("Error C_EventTuplePredefined: state is not defined\n");
  return nullptr;
}

// Each tuple starts with the attributes of the smaller ones.
const EventTuple* C_EventTupleInfo::commonTuple(const EventTuple* left, const EventTuple* right) {
  // The smaller count therefore is the shared part: 1 against 2 gives the one-object tuple. Equal
  // counts give the left one.
  return left->count() <= right->count() ? left : right;
}

TupleScope C_EventTupleInfo::setScope(TupleScope scope) { return std::exchange(m_scope, scope); }
