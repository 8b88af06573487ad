#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ruleengine/base/allocation.h"
#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/vcd/packet/tag_packet.h"

class C_RuleEngineIfc;
class C_VCAConfigDecoder;
class C_VCDBitReader;
class C_VCDWorldState;
class PTZ_TransformIfc;

// While one exists, no other thread of the process applies a configuration.
class RuleEngineLocker {
 public:
  RuleEngineLocker();
  ~RuleEngineLocker();
  RuleEngineLocker(const RuleEngineLocker&) = delete;
  RuleEngineLocker& operator=(const RuleEngineLocker&) = delete;
};

// Applies the configurations of one stage: the sections go to the world state, the script into a new rule engine. The
// calls for the rule engine do nothing while there is none. One thread drives a manager.
class C_VCDRuleEngineManager final : public TrackedObject {
 public:
  explicit C_VCDRuleEngineManager(uint64_t value = 0);
  ~C_VCDRuleEngineManager();

  // Comes first. False when memory runs out.
  bool create();

  // Whether the blob is whole and not too long: the configuration decoder walks each of its elements, up to the end
  // element or to the blob's last byte, and the tag holds them with an end element. Any other is refused before it has
  // replaced anything.
  bool canStore(std::span<const uint8_t> blob) const;
  // The world state and the sink for the rules' events must outlive the manager. A failure writes errorText(), cut to
  // the length of the configuration, over the blob. An empty blob gives an engine without rules; one without a script
  // section gives no engine, and a line in the analysis log.
  bool loadConfiguration(std::span<uint8_t> blob, C_VCDWorldState& world, C_EventSink& ruleOutput);
  // Applies the stored configuration once more, as a new frame size requires: the script's pixels may lie elsewhere
  // now. The scene goes on: counters, states, the detectors' notes about the objects, and the rules with what they
  // keep. A failure leaves no rule engine, and is logged.
  bool reapplyConfiguration();
  // Why the last of these two has failed; it may be empty.
  std::string_view errorText() const { return m_errorText.data(); }

  // The last configuration that was whole and not too long, as an OperatorConfig tag; it ends with a short end element.
  C_VCDTagPacket& configTag() { return m_configTag; }
  uint64_t value() const { return m_value; }

  bool hasRuleEngine() const { return m_ruleEngine != nullptr; }
  void processStates();
  void processCounters();
  void processEvent(C_Event& event);
  void resetRules();
  void deleteRuleEngine();
  void setDetectorParameter(PTZ_TransformIfc* transform);

 private:
  // `again`: the blob is the stored one, applied again.
  bool configureThreadSave(std::span<const uint8_t> blob, bool again = false);
  bool buildRules(std::span<const uint8_t> configuration);
  bool loadScriptSection();
  bool compileZipped(C_VCDBitReader& bytes);
  bool compile(std::span<const uint8_t> script);
  bool fail(std::string_view text);

  std::unique_ptr<C_VCAConfigDecoder> m_decoder;
  std::unique_ptr<C_RuleEngineIfc> m_ruleEngine;
  C_VCDWorldState* m_worldState = nullptr;
  C_EventSink* m_ruleOutput = nullptr;
  C_VCDTagPacket8192 m_configTag;
  bool m_scriptSeen = false;
  uint64_t m_value;
  std::array<char, 256> m_errorText{};
};
