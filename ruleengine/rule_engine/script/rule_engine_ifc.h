#pragma once

#include <span>
#include <string_view>

#include "ruleengine/base/allocation.h"
#include "ruleengine/rule_engine/events/event_flow.h"

class C_VCDGeometryComponentIfc;

// Runs a task script against a scene. Every frame takes processStates(), processCounters(), and then receive() with
// each of the frame's events in their order. The events of the script's "Event" statements go to the one connected
// sink, with the statement's id and EventFlag bits. One thread drives an engine, and running it allocates nothing.
class C_RuleEngineIfc : public C_SingleCBEventSource<C_EventSource>, public C_EventSink, public TrackedObject {
 public:
  // Compiles the script, which ends at its first NUL at the latest, and hands its geometry, detectors and counters to
  // the scene. The scene must outlive the engine; the script and `errorText` need not. An engine takes one script.
  //
  // `errorText` gets one line for each fault of the script, cut to fit and terminated. It stays empty when the script
  // is sound and the scene refuses a definition; the definitions accepted until then stay in the scene.
  virtual bool Create(std::string_view script, std::span<char> errorText, C_VCDGeometryComponentIfc* scene) = 0;

  // Evaluates every state's condition and writes the results into the scene.
  virtual void processStates() = 0;
  // Likewise for the counters that are defined by an expression.
  virtual void processCounters() = 0;
  // Makes the before-blocks forget their stored events.
  virtual void resetRules() = 0;
};
