#include "ruleengine/rule_engine/script/rule_engine.h"

#include <new>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/rules/rule_network.h"
#include "ruleengine/rule_engine/script/parser_action.h"

namespace {

bool checkScript(C_ParserActionRE& parser, std::string_view script) {
  vcaLog("rule engine: parsing, syntax verification of the script\n");
  if (parser.parse(script) != ParseResult::Accepted) {
    vcaLog("RuleEngine Parser internal error\n");
    return false;
  }
  ParseContext& context = parser.context;
  context.scene().setRuleEngineFlag(true);
  if (*context.errorText() != '\0') {
    vcaLog("\nrule_engine: print out errors and warnings of the script:\n");
    vcaLogString(context.errorText());
  }
  return !context.hasErrors();
}

bool buildScript(C_ParserActionRE& parser, std::string_view script) {
  ParseContext& context = parser.context;
  if (!context.beginBuilding()) {
    context.reportNoMemory();
    return false;
  }
  vcaLog("rule engine: parsing, create RuleEngine\n");
  if (parser.parse(script) != ParseResult::Accepted || context.hasErrors()) return false;
  // Only now, because the scene clears its flags with every definition that it takes.
  context.scene().copyPresentFlags(context.typesPart());
  return context.definitionsAccepted();
}

}  // namespace

C_RuleEngine::C_RuleEngine() { m_output.bind(*this, &C_RuleEngine::forwardEvent); }

C_RuleEngine::~C_RuleEngine() = default;

bool C_RuleEngine::Create(std::string_view script, std::span<char> errorText, C_VCDGeometryComponentIfc* scene) {
  if (scene == nullptr) {
    vcaLog("Error \tC_RuleEngine: 'Create' geometry component is not defined!\n");
    return false;
  }
  if (m_script) return false;
  try {
    return compile(script.substr(0, script.find('\0')), errorText, *scene);
  } catch (const std::bad_alloc&) {
    logAllocationError();
    C_ParserErrorMsg(errorText).appendLine(ParseContext::kNoMemoryLine);
    return false;
  }
}

bool C_RuleEngine::compile(std::string_view script, std::span<char> errorText, C_VCDGeometryComponentIfc& scene) {
  auto compiled = std::make_unique<CompiledScript>();
  auto rules = std::make_unique<C_RuleNetwork>(m_output);
  C_ParserActionRE parser(errorText, scene, *compiled);
  if (!checkScript(parser, script) || !buildScript(parser, script)) return false;
  if (!rules->generateRules(parser.events.roots())) return false;

  vcaLog("rule engine: parsing, was successful and start RuleEngine\n");
  compiled->publishExternalStates(scene);
  rules->printRules();
  scene.storeScript(script);
  m_scene = &scene;
  m_script = std::move(compiled);
  m_rules = std::move(rules);
  return true;
}

void C_RuleEngine::processStates() {
  if (!m_script) return;
  m_scene->clearObjectStateCounts();
  for (C_State* state : m_script->states) state->update(*m_scene);
}

void C_RuleEngine::processCounters() {
  if (!m_script) return;
  for (const C_CounterState* counter : m_script->counters) counter->ProcessCounter(*m_scene);
}

void C_RuleEngine::resetRules() {
  if (m_rules) m_rules->resetRules();
}

void C_RuleEngine::receive(C_Event& event) {
  if (m_rules) m_rules->dispatch(event);
}
