#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "ruleengine/evtmgr/memory_pool.h"
#include "ruleengine/rule_engine/rules/rules.h"

// The pool of a script's states, conditions and expressions.
using C_MMgrRuleStates = C_MMgrBase;

// The pool of a script's rules. It connects each rule it makes.
class C_MMgrRules : public C_MMgrBase {
 public:
  // Every rule sends to `internal`; the last rule of a statement then also to `output`.
  C_MMgrRules(size_t size, C_EventSink& internal, C_EventSink& output)
      : C_MMgrBase(size), m_internal(internal), m_output(output) {}

  // Null when the rule does not fit.
  template <class Rule, class... Args>
  Rule* createRule(Args&&... args) {
    Rule* rule = create<Rule>(std::forward<Args>(args)...);
    if (rule == nullptr) return nullptr;
    rule->connect(m_internal);
    if constexpr (std::is_same_v<Rule, C_RuleExternal>) rule->connect(m_output);
    return rule;
  }

 private:
  C_EventSink& m_internal;
  C_EventSink& m_output;
};
