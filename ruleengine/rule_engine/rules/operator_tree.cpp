#include "ruleengine/rule_engine/rules/operator_tree.h"

C_Node::C_Node(uint32_t eventId, size_t ownRuleBytes, const C_Node* left, const C_Node* right)
    : m_eventId(eventId), m_ruleCount(1), m_ruleBytes(ownRuleBytes), m_left(left), m_right(right) {
  for (const C_Node* operand : {left, right}) {
    if (operand == nullptr) continue;
    m_ruleCount += operand->m_ruleCount;
    m_ruleBytes += operand->m_ruleBytes;
  }
}

void C_Node::createRules(std::vector<C_Rule*>& rules, C_MMgrRules& pool) const {
  if (m_ruleCount == 0) return;
  rules.push_back(createRule(pool));
  if (m_left != nullptr) m_left->createRules(rules, pool);
  if (m_right != nullptr) m_right->createRules(rules, pool);
}
