#include "ruleengine/rule_engine/script/parser_action.h"

#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/script/scanner.h"

std::unique_ptr<C_ParserActionRE> C_ParserActionRE::create(size_t errorTextSize, C_VCDGeometryComponentIfc& scene,
                                                           CompiledScript& script) {
  TrackedArray<char> errorText = allocateArray<char>(errorTextSize);
  if (!errorText) {
    vcaLog("Failed to allocate error buffer %d\n", saturate<int>(errorTextSize));
    return nullptr;
  }
  auto parser = std::make_unique<C_ParserActionRE>(std::span(errorText.get(), errorTextSize), scene, script);
  parser->m_ownErrorText = std::move(errorText);
  return parser;
}

void C_ParserActionRE::resetPass() {
  context.resetPass();
  events.resetPass();
  counters.resetPass();
  definitions.resetPass();
  attributes.resetPass();
}

ParseResult C_ParserActionRE::parse(std::string_view text) {
  resetPass();
  ScriptScanner scanner(text, context);
  const auto result = static_cast<ParseResult>(evlparse(scanner, *this));
  if (result == ParseResult::MemoryExhausted) context.nestingTooDeep();
  return result;
}

template <class Internal, class External>
void C_ParserActionRE::addState(uint32_t stateEventId, C_CondNode* condition, StateDelays delays, bool external) {
  C_State* state = external ? context.make<External>(stateEventId, condition, delays)
                            : context.make<Internal>(stateEventId, condition, delays);
  if (state != nullptr) context.script().states.push_back(state);
}

void C_ParserActionRE::CreateState(VCAEventType kind, uint32_t number, C_CondNode* condition, bool external) {
  const DefinitionRecord options = definitions.takeRecord();
  const StateDelays delays{options.debounceTicks, options.aggregationTicks};
  context.checkStatementNumber(identifierKindOfState(kind), number, kMaxStateId, external);
  context.checkDuration("DebounceTime", delays.on);
  context.checkDuration("AggregationTime", delays.off);

  if (kind == VCAEventType::SimpleState) {
    if (external) context.need({VcaType::Qen, VcaType::Flow, VcaType::Motion});
    addState<C_StateSimple, C_StateSimpleExternal>(makeEventId(kind, number), condition, delays, external);
  } else {
    if (external) context.need({VcaType::Qen});
    if (delays.off != 0) {
      context.reportError("AggregationTime cannot be applied to ObjectStates!", ParserError::Unexpected);
      vcaLog("Error C_ParserActionRE: AggregationTime cannot be used for ObjectStates!\n");
    }
    addState<C_StateObject, C_StateObjectExternal>(makeEventId(kind, number), condition, delays, external);
  }
  context.defineIdentifier(number, identifierKindOfState(kind));
  if (external && context.isBuilding()) context.scene().setTaskEventId(number, TaskRecord::kExternalState);
}

void C_ParserActionRE::CreateTask(const TaskHeader& header) const {
  if (!context.isBuilding()) return;
  context.scene().setTaskType(header.instance, header.type);
  context.scene().setTaskName(header.instance, header.name);
}
