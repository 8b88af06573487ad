#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/rule_engine/rules/typed_value.h"

class C_Node;
class C_NumNode;
class EventTuple;

// What the grammar's rules hand to each other. The parser moves these as raw bytes, so they have no initialisers.
// Nodes are null in the checking pass.

// The fields of a "//@Task" line.
struct TaskHeader {
  uint32_t type;
  uint32_t version;
  uint32_t instance;
  const char* name;  // never null; valid until the next header is scanned
};

struct EventExpr {
  const C_Node* node;
  const EventTuple* tuple;
  // What a basic event names, also in the checking pass. A composed event has neither.
  VCAEventType type;
  uint32_t number;
};

// The type is None for an expression whose fault has been reported.
struct NumExpr {
  const C_NumNode* node;
  ValueType type;
};
