#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ruleengine/rule_engine/script/rule_engine_ifc.h"

class C_RuleNetwork;
struct CompiledScript;

// Does nothing until Create() has succeeded.
class C_RuleEngine final : public C_RuleEngineIfc {
 public:
  C_RuleEngine();
  C_RuleEngine(const C_RuleEngine&) = delete;
  C_RuleEngine& operator=(const C_RuleEngine&) = delete;
  ~C_RuleEngine() override;

  bool Create(std::string_view script, std::span<char> errorText, C_VCDGeometryComponentIfc* scene) override;
  void processStates() override;
  void processCounters() override;
  void resetRules() override;
  void receive(C_Event& event) override;

 private:
  bool compile(std::string_view script, std::span<char> errorText, C_VCDGeometryComponentIfc& scene);
  void forwardEvent(C_Event& event) { send(event); }

  C_VCDGeometryComponentIfc* m_scene = nullptr;
  C_SingleEventCallback<C_EventForwarder, C_RuleEngine> m_output;
  std::unique_ptr<CompiledScript> m_script;  // holds the conditions that the rules refer to
  std::unique_ptr<C_RuleNetwork> m_rules;
};
