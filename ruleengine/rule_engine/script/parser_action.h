#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ruleengine/rule_engine/script/actions/attribute_actions.h"
#include "ruleengine/rule_engine/script/actions/class_list.h"
#include "ruleengine/rule_engine/script/actions/condition_actions.h"
#include "ruleengine/rule_engine/script/actions/counter_actions.h"
#include "ruleengine/rule_engine/script/actions/definition_actions.h"
#include "ruleengine/rule_engine/script/actions/event_actions.h"
#include "ruleengine/rule_engine/script/parse_context.h"

enum class ParseResult { Accepted, Abandoned, MemoryExhausted };

// The object behind the grammar's actions, with one member for each subject. It serves one script: parse(),
// context.beginBuilding(), and parse() again. Nothing is shared between two such objects.
class C_ParserActionRE {
 public:
  // Builds into `script`. All three must outlive this object.
  C_ParserActionRE(std::span<char> errorText, C_VCDGeometryComponentIfc& scene, CompiledScript& script)
      : context(errorText, scene, script) {}
  C_ParserActionRE(const C_ParserActionRE&) = delete;
  C_ParserActionRE& operator=(const C_ParserActionRE&) = delete;

  // With an error buffer of its own, read through context.errorText(). Null when that cannot be allocated.
  static std::unique_ptr<C_ParserActionRE> create(size_t errorTextSize, C_VCDGeometryComponentIfc& scene,
                                                  CompiledScript& script);

  // One pass. An accepted script may still have faults: see context.hasErrors(). Throws std::bad_alloc.
  ParseResult parse(std::string_view text);

  void CreateState(VCAEventType kind, uint32_t number, C_CondNode* condition, bool external);
  void CreateTask(const TaskHeader& header) const;

  ParseContext context;
  EventActions events{context};
  ConditionActions conditions{context};
  CounterActions counters{context, events};
  DefinitionActions definitions{context};
  AttributeActions attributes{context};
  ClassList classList;

 private:
  void resetPass();

  template <class Internal, class External>
  void addState(uint32_t stateEventId, C_CondNode* condition, StateDelays delays, bool external);

  TrackedArray<char> m_ownErrorText;
};
