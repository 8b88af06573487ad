#include "ruleengine/rule_engine/rules/rule_network.h"

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"

namespace {

bool listensInBucket(const C_Rule& rule, uint32_t bucket) {
  for (uint32_t index = 0; index < C_Rule::kMaxInputs; ++index) {
    const uint32_t id = rule.inputEventId(index);
    if (id != 0 && C_RuleNetwork::eventIdHash(id) == bucket) return true;
  }
  return false;
}

}  // namespace

C_RuleNetwork::C_RuleNetwork(C_EventSink& output) : m_output(output) {
  m_internal.bind(*this, &C_RuleNetwork::ProcessInternalEvent);
}

bool C_RuleNetwork::generateRules(std::span<C_RootNode* const> roots) {
  if (roots.empty()) return true;
  vcaLog("rule engine: generate rules\n");
  size_t bytes = 0;
  size_t count = 0;
  for (const C_RootNode* root : roots) {
    bytes += root->ruleBytes();
    count += root->ruleCount();
  }
  if (!m_internalEvents.allocate(saturate<uint32_t>(count * C_EventQueue::recordSize(sizeof(C_EventVCA)))))
    return false;

  // A script whose only rules are passed-event conditions needs no pool.
  C_MMgrRules& pool = m_pool.emplace(bytes, m_internal, m_output);
  if (bytes != 0 && !pool.init()) return false;
  vcaLog("rule engine: memory allocation size of rules %d byte\n", saturate<int>(bytes));

  m_rules.reserve(count);
  for (const C_RootNode* root : roots) root->createRules(m_rules, pool);
  for (size_t missing = std::erase(m_rules, nullptr); missing > 0; --missing)
    vcaLog("rule engine: found emtpy rule!\n");
  vcaLog("rule engine: generate rules was successful\n");

  vcaLog("rule engine: create hash table\n");
  createHashTable();
  return true;
}

void C_RuleNetwork::createHashTable() {
  m_byBucket.reserve(m_rules.size() * C_Rule::kMaxInputs);
  for (uint32_t bucket = 0; bucket < kBucketCount; ++bucket) {
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
      if (listensInBucket(**rule, bucket)) m_byBucket.push_back(*rule);
    }
    m_bucketStarts[bucket + 1] = static_cast<uint32_t>(m_byBucket.size());
  }
}

std::span<C_Rule* const> C_RuleNetwork::bucketOf(const C_Event& event) const {
  const uint32_t bucket = eventIdHash(event.eventId());
  return std::span(m_byBucket).subspan(m_bucketStarts[bucket], m_bucketStarts[bucket + 1] - m_bucketStarts[bucket]);
}

void C_RuleNetwork::dispatch(C_Event& event) {
  for (C_Rule* rule : bucketOf(event)) {
    rule->handleEvent(event);
    drainInternalEvents();
  }
}

void C_RuleNetwork::drainInternalEvents() {
  while (C_Event* event = m_internalEvents.front()) {
    for (C_Rule* rule : bucketOf(*event)) rule->handleEvent(*event);
    m_internalEvents.pop();
  }
}

void C_RuleNetwork::ProcessInternalEvent(C_Event& event) {
  if (m_internalEvents.push(event) == nullptr) vcaLog("ERROR in ProcessInternalEvent : queue is full!\n");
}

void C_RuleNetwork::resetRules() {
  for (C_Rule* rule : m_rules) rule->reset();
}

void C_RuleNetwork::printRules() const {
  for (const C_Rule* rule : m_rules) rule->print();
}
