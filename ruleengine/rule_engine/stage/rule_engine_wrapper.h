#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ruleengine/base/md5.h"
#include "ruleengine/event_engine/event_engine.h"
#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/events/growing_queue.h"
#include "ruleengine/rule_engine/stage/frame_queue.h"
#include "ruleengine/rule_engine/stage/rule_engine_manager.h"
#include "ruleengine/rule_engine/stage/rule_engine_operator.h"
#include "ruleengine/rule_engine/stage/tag_rewriter.h"
#include "ruleengine/rule_engine/world/world_state.h"

struct C_VCDRuleEngineWrapperSettings {
  uint32_t line = 0;          // the camera's number; unless it is 0, the event engine keeps the counters' values
  uint64_t managerValue = 0;  // the application's; only kept
  // Without its map, the stage sees no object, or no face.
  bool largeObjectMap = false;
  bool faceMap = false;
  PTZ_TransformIfc* detectorParameter = nullptr;  // see setDetectorParameter()
};

// Turns a metadata stream and a task script into alarms. The packets of a frame are held until its marker; then the
// rules run, their results are written into the frame as tags and marks, subscribers get their events, and the frame
// leaves to the sink.
//
//   auto stage = std::make_unique<C_VCDRuleEngineWrapper>(settings);  // megabytes: never on the stack
//   stage->Create();
//   stage->connect(&sink);
//   stage->setConfiguration(blob);
//   stage->processPacket(&packet);  // and so on
//
// References. The caller of processPacket() keeps its own; the stage adds one and changes the packet in place. So an
// input packet must stay alive and untouched until it has been sent, or dropped by reset() or the destructor. The sink
// is handed the stage's reference and must drop it, at once or later but before the stage goes: some of the packets
// come from the stage's pool. Since a stage drops no reference that it is handed, two stages in a row need a sink
// between them that passes each packet on and then drops it.
//
// One thread drives a stage, and neither the sink nor a subscriber may feed, flush, reset or configure it from inside
// a call. Different stages may run on different threads. Packets and events allocate nothing, apart from attribute
// lists, a change of the frame size and a frame that raises more events than any before it and than kFrameEvents.
class C_VCDRuleEngineWrapper final : public C_SingleVCDSinkSource<C_VCDRuleEngineOperator>, public C_EventSink {
 public:
  explicit C_VCDRuleEngineWrapper(const C_VCDRuleEngineWrapperSettings& settings);

  // Until it has succeeded, packets pass but no configuration is taken. False when memory runs out.
  bool Create();
  // Null before Create().
  I_Subscription_EE* subscription() { return m_eventEngine ? &m_eventEngine->subscription() : nullptr; }

  // A stage that is not enabled follows the scene and passes the frames on as they are.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  // Ignores all but RTP packets with a whole header.
  void processPacket(C_VCDPacket* packet) override;
  void receive(C_Event& event) override { processEvent(event); }

  bool setConfiguration(std::span<uint8_t> blob) override;
  // The reason of the last failed configuration, which a short blob has no room for. It may be empty.
  std::string_view configurationError() const { return m_manager ? m_manager->errorText() : std::string_view(); }
  // Can turn false without a call: a new frame size applies the configuration again, which may fail.
  bool hasRuleEngine() const { return m_manager && m_manager->hasRuleEngine(); }

  void processEvent(C_Event& event) override;
  void reset() override;
  void deleteRuleEngine() override;
  void flush() override;
  // Whether a packet with the marker and no payload, which ends a frame, would still bring something: a frame whose
  // marker has not come, or events that states raised after the rules of the last frame had run, which wait for the
  // rules of the next one. At the end of a stream the application sends such packets while this holds.
  bool hasUnfinishedFrame() const { return !m_frameEnd || !m_eventQueue.empty(); }
  uint32_t getCurrentTime() const override { return m_currentTime; }
  uint32_t getAlarmMask() const override;
  bool readConfigProperties(uint8_t* buffer, uint32_t& size) override;
  int printStatus(std::span<char> buffer) const override;
  const I_VCDReadWorldState& getReadWorldState() const override { return m_worldState; }
  bool readObjectSnapshot(C_VCDFrameSnapshot* snapshot) override { return m_worldState.readObjectSnapshot(snapshot); }
  void setDetectorParameter(PTZ_TransformIfc* transform) override;

  // Takes the camera's own alarm marks out of a packet. The stage does not do so by itself.
  void clearInputAlarmBits(C_RTPPacket& packet) { m_rewriter.clearAlarmBits(packet); }
  const C_VCDCounterBlock& counters() const { return m_worldState; }
  uint32_t freePackets() const { return m_out.freePackets(); }
  // Events that were lost since the frame's queue could not grow for want of memory, each also written to the log.
  uint32_t lostEvents() const { return m_lostEvents; }
  // Records of objects and faces that the stage could not keep since its maps found no memory when it was made, one
  // for each frame in which one comes; the construction's failure is logged.
  uint32_t lostRecords() const { return m_worldState.lostRecords(); }

  // The events for which the frame's queue has room from the start: for every record that the maps hold, the world's
  // eight kinds of object event and as many again from the detectors, and then the scene's alarm bits and states. A
  // frame that raises more makes the queue grow.
  static constexpr uint32_t kEventsPerRecord = 16;
  static constexpr uint32_t kSceneEvents = 64;
  static constexpr uint32_t kFrameEvents =
      (VCDWorldData::kObjectSlots + VCDWorldData::kFaceSlots) * kEventsPerRecord + kSceneEvents;

 private:
  bool isRuleEngineActive() const { return m_enabled && hasRuleEngine(); }
  uint16_t outgoingAlarmWord() const;

  void followFrameSize(C_RTPPacket& packet);
  void noteInputTags(C_RTPPacket& packet);
  void endFrame();
  void runRules();
  void drainEvents();
  void writeStateTags();
  void appendConfiguration();

  void queueEvent(C_Event& event);
  void onEngineEvent(C_Event& event);

  uint32_t m_line;
  uint64_t m_managerValue;
  bool m_enabled = true;

  // The engines refer to these, so they stand first and go last.
  C_SingleEventCallback<C_VCDWorldState, C_VCDRuleEngineWrapper> m_worldState;
  C_SingleEventCallback<C_EventForwarder, C_VCDRuleEngineWrapper> m_ruleOutput;
  std::unique_ptr<C_VCDRuleEngineManager> m_manager;
  std::unique_ptr<C_EventEngineWrapper_EE> m_eventEngine;
  MD5Digest m_configDigest{};  // of the script section

  C_GrowingRingQueue<C_Event> m_eventQueue;  // of the current frame; its first store comes with the stage
  uint32_t m_lostEvents = 0;
  C_VCDFrameQueue m_out{*this};
  C_VCDTagRewriter m_rewriter{m_worldState};
  uint32_t m_currentTime = 0;
  uint32_t m_ruleStateMask = 0;  // bit n - 1: rule n raises its alarm in this frame
  uint16_t m_sequence = 0;
  bool m_frameEnd = true;     // the last packet had the marker
  bool m_configSeen = false;  // the camera has sent its configuration in this frame
};
