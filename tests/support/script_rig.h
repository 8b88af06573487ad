#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ruleengine/rule_engine/events/event_queue.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"
#include "ruleengine/rule_engine/scene/vca_types.h"
#include "ruleengine/rule_engine/script/rule_engine.h"
#include "tests/support/stream_builder.h"

namespace test {

// A rule engine over a real world state of 640 x 360 pixels, without the stream stage around them. Feeding it packets
// or events allocates nothing.
class ScriptRig {
 public:
  ScriptRig();
  ~ScriptRig();

  // With a new engine, on top of what the scene already holds.
  bool compile(std::string_view script);
  // Forgets the objects and the configuration.
  void clear();
  std::string errorText() const { return m_errorText.data(); }
  // The blobs that the last script has handed to the scene.
  const std::vector<Bytes>& definitions() const;

  // These give the events of the script's statements, valid until the next call.
  const std::vector<C_EventVCA>& run(const Packets& frame);
  const std::vector<C_EventVCA>& frame(uint32_t time, const std::vector<ObjectBuilder>& objects = {}) {
    return run(stream.frame(time, objects));
  }
  // An event as a detector would send it, in the frame that was run last.
  const std::vector<C_EventVCA>& inject(uint32_t eventId, uint32_t objectId = 0, uint32_t subId = 0);

  C_VCDGeometryComponentIfc& scene();
  const I_VcaTypes& presentFlags() const;
  // The states that are on and raise an alarm.
  uint32_t simpleAlarms() const;
  uint32_t objectAlarms() const;
  C_RuleEngine& engine() { return *m_engine; }

  StreamBuilder stream;

 private:
  class World;

  void queueSceneEvent(C_Event& event) { m_sceneEvents.push(event); }
  void takeRuleEvent(C_Event& event);

  std::unique_ptr<World> m_world;
  std::unique_ptr<C_RuleEngine> m_engine;
  C_SingleEventCallback<C_EventForwarder, ScriptRig> m_output;
  C_EventQueue m_sceneEvents;
  std::vector<C_EventVCA> m_ruleEvents;
  std::array<char, 256> m_errorText{};
};

// Scripts that, between them, use every definition and every kind of node. The second builds on the first.
extern const std::string_view kEveryDefinition;
extern const std::string_view kEveryNode;

}  // namespace test
