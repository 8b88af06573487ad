#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/events/ring_queue.h"
#include "ruleengine/rule_engine/rules/operator_tree.h"

// The running rules of a script, filed by the event ids they listen to. They feed each other through a queue with room
// for one event per rule. Nothing is allocated after generateRules().
class C_RuleNetwork {
 public:
  static constexpr uint32_t kBucketCount = 16;

  static constexpr uint32_t eventIdHash(uint32_t eventId) {
    const uint32_t halves = eventId ^ (eventId >> 16);
    return (halves ^ (halves >> 8)) % kBucketCount;
  }

  // `output` gets the events of the statements.
  explicit C_RuleNetwork(C_EventSink& output);

  // Once only. The roots need not outlive the call; the conditions that they refer to must outlive the network.
  bool generateRules(std::span<C_RootNode* const> roots);

  // Asks the rules from the last one generated to the first. What a rule sets off runs to its end before the next
  // rule is asked.
  void dispatch(C_Event& event);

  void resetRules();
  void printRules() const;

  size_t ruleCount() const { return m_rules.size(); }
  size_t poolBytesLeft() const { return m_pool ? m_pool->bytesLeft() : 0; }

 private:
  void createHashTable();
  std::span<C_Rule* const> bucketOf(const C_Event& event) const;
  void drainInternalEvents();
  void ProcessInternalEvent(C_Event& event);

  C_EventSink& m_output;
  C_SingleEventCallback<C_EventForwarder, C_RuleNetwork> m_internal;
  C_DynamicRingQueue<C_Event> m_internalEvents;
  std::optional<C_MMgrRules> m_pool;
  std::vector<C_Rule*> m_rules;     // in the order of generation
  std::vector<C_Rule*> m_byBucket;  // within a bucket, in the order of asking
  std::array<uint32_t, kBucketCount + 1> m_bucketStarts{};
};
