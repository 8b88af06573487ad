#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/scene/event_engine_operator.h"
#include "ruleengine/rule_engine/scene/fill_world_state.h"
#include "ruleengine/rule_engine/scene/frame_snapshot.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"
#include "ruleengine/rule_engine/scene/vca_types.h"
#include "ruleengine/rule_engine/world/detector_bank.h"
#include "ruleengine/rule_engine/world/object_tracker.h"
#include "ruleengine/rule_engine/world/object_values.h"
#include "ruleengine/rule_engine/world/scene_states.h"
#include "ruleengine/rule_engine/world/task_store.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/sync/time_sync_queue.h"

class C_VCAConfigDecoder;
class C_VCDTagPacket;
class PTZ_TransformIfc;

// A base of its own, so that the data exists before the parts that refer to it.
struct VCDWorldDataOwner {
  VCDWorldData m_data;
};

// The rule engine's picture of the scene. It takes the metadata stream apart, keeps the objects, faces and maps, runs
// the detectors on them and sends what happens as C_EventVCA. A derived class says where the events go, and must not
// feed or reset the world from inside send():
//
//   auto world = std::make_unique<C_SingleEventCallback<C_VCDWorldState, Owner>>();
//   world->bind(owner, &Owner::onEvent);
//   world->initMaps(true, true, line);
//
// It takes over 100 KB, so it belongs on the heap. One thread drives it; only readObjectSnapshot() is for
// another. The interfaces describe its operations, and the bases below them implement one subject each.
class C_VCDWorldState : public I_VCDFillWorldState,
                        public I_VCDReadWorldState,
                        public C_VCDGeometryComponentIfc,
                        public C_EventForwarder,
                        public C_VcaTypes,
                        private VCDWorldDataOwner,
                        public C_VCDObjectValues,
                        public C_VCDSceneStates,
                        public C_VCDTaskStore,
                        public C_VCDDetectorBank {
 public:
  static constexpr uint32_t kMaxObjectsPerFrame = 499;
  static constexpr uint32_t kMaxFacesPerFrame = 49;

  C_VCDWorldState();
  C_VCDWorldState(const C_VCDWorldState&) = delete;
  C_VCDWorldState& operator=(const C_VCDWorldState&) = delete;

  // Builds, or rebuilds empty, the maps asked for. No object or face can be kept without its map.
  bool initMaps(bool objects, bool faces, uint32_t line);
  uint32_t getLine() const { return m_line; }
  // Neither is owned, and both may be null. Once the transform has changed, the detectors are fitted to every frame.
  void setEventEngine(I_EventEngineOperator* eventEngine) { m_eventEngine = eventEngine; }
  void setDetectorParameter(PTZ_TransformIfc* transform);
  void setFrameSize(uint16_t width, uint16_t height) { m_data.setFrameSize(width, height); }

  bool configure(std::span<const uint8_t> blob) override;
  // Drops the detectors, counters, tasks and states. The objects stay. With `keepScene`, for the same configuration
  // applied again, the states stay as they are and the counters and detectors configured next go on where their
  // predecessors left off.
  void clearConfiguration(bool keepScene = false);
  void setRuleEngineSet() { m_configured = true; }
  bool isRuleEngineSet() const final { return m_configured; }
  void setRuleEngineFlag(bool flag) final { m_scriptRead = flag; }
  bool getRuleEngineFlag() const final { return m_scriptRead; }
  void copyPresentFlags(const I_VcaTypes& types) final { assignPresent(types); }
  uint32_t getAlgorithmId() const final { return m_algorithmId; }
  uint32_t getHoldTime() const final { return m_tracker.holdTime(); }
  const TaskRecord* getTaskRecord(uint32_t id) const final { return C_VCDTaskStore::getTaskRecord(id); }
  uint32_t getTaskValue(uint32_t id) const final { return getTaskType(id); }
  bool readCounterValues(uint8_t* buffer, uint32_t& size) const final { return writeReport(buffer, size); }

  // Only reads the packet: unlike other sinks it leaves the caller's reference alone. The marker ends the frame.
  void processPacket(C_VCDPacket* packet) final;
  void reset() final;

  uint32_t getConfigWord() const final { return m_configWord; }
  uint32_t getConfigFamily() const final { return m_configFamily; }
  bool isDenseFlow() const;
  uint8_t getProfileId() const final { return m_profileId; }
  uint16_t getAlarmWord() const { return m_data.alarmWord; }
  // The payload length of this frame's tag; 0 when none came.
  uint32_t isAlarmTagSeen() const { return m_alarmTagLength; }
  uint32_t isEventStateTagSeen() const { return m_eventStateTagLength; }

  uint32_t getCurrentTime() const final { return m_data.currentTime; }
  Time64 getSyncTime() const final { return {m_syncQueue.last().time}; }
  uint32_t getSyncRtpTime() const final { return m_syncQueue.last().rtpTime; }
  Time64 rtpToTime(uint32_t rtpTime) const final { return {m_syncQueue.toAbsoluteTime(rtpTime)}; }

  uint16_t getFrameWidth() const final { return m_data.width; }
  uint16_t getFrameHeight() const final { return m_data.height; }
  uint32_t getPixelScaleX(int32_t x, int32_t y) const final { return m_data.camera.getPixelScaleX(x, y); }
  uint32_t getPixelScaleY(int32_t x, int32_t y) const final { return m_data.camera.getPixelScaleY(x, y); }

  C_VCDObjectState* getObject(uint32_t id) final { return m_data.objects.find(id); }
  C_VCDObjectState* firstObject() final { return m_data.objects.first(); }
  C_VCDObjectState* nextObject(const C_VCDObjectState& object) final { return m_data.objects.next(object); }
  const C_VCDObjectState* getObject(uint32_t id) const final { return m_data.objects.find(id); }
  const C_VCDObjectState* firstObject() const final { return m_data.objects.first(); }
  const C_VCDObjectState* nextObject(const C_VCDObjectState& object) const final { return m_data.objects.next(object); }
  C_VCDObjectState* getFace(uint32_t id) final { return m_data.faces.find(id); }
  C_VCDObjectState* firstFace() final { return m_data.faces.first(); }
  C_VCDObjectState* nextFace(const C_VCDObjectState& face) final { return m_data.faces.next(face); }
  bool isObjectCurrent(const C_VCDObjectState& object) const final { return m_data.isCurrent(object); }
  uint32_t getObjectsOnScreen() const final { return m_tracker.objectsOnScreen(); }
  uint32_t getFacesOnScreen() const { return m_tracker.facesOnScreen(); }
  // Records of objects and faces that were lost since the map asked for in initMaps() found no memory.
  uint32_t lostRecords() const { return m_tracker.lostRecords(); }
  bool findNearestObject(uint32_t x, uint32_t y, uint32_t& id) const final;
  bool findObjectAt(uint32_t x, uint32_t y, uint32_t& id) const final;

  const VCDMotionMap& getMotionMap() const final { return m_data.motionMap; }
  const VCDBlockTrackingMapPolar& getFlowMap() const final { return m_data.flowMap; }
  const VCDAudioRecords& getAudioRecords() const final { return m_data.audio; }
  bool getAudioAlarmState(uint32_t index) const final {
    return index < m_data.audio.size() && m_data.audio[index].alarm;
  }
  VCDFireAlarm getFireAlarmFlags() const final { return m_data.fireAlarm; }

  // At the end of a frame, after the rules. One other thread at a time may read; false before the first frame.
  void publishSnapshot();
  bool readObjectSnapshot(C_VCDFrameSnapshot* snapshot) { return snapshot && m_snapshots.readLatest(*snapshot); }

  // An extension tag for each current object that has ever raised an alarm. Gives their number, or -1 without room.
  int writeObjectStates(C_VCDTagPacket& packet) const;
  int printStatus(std::span<char> buffer) const override;

  void applyFrameSize() final;
  void processFrame() final;
  uint32_t& getCurrentTimeForWrite() final { return m_data.currentTime; }
  void setTime(uint32_t rtpTime, uint32_t syncRtpTime, Time64 time) final;
  VCDMotionMap& getMotionMapForWrite() final;
  VCDBlockTrackingMapPolar& getFlowMapForWrite() final;
  VCDAudioRecords& getAudioRecordsForWrite() final { return m_data.audio; }
  VCDAudioAiAlarmEvent* getAudioRecordForWrite(uint32_t index) final;
  uint32_t& getAlarmWordForWrite() final;
  VCDCrowdDensity& getCrowdMapForWrite() final { return m_data.crowd; }
  VCDDomeInfo& getDomeInfoForWrite() final { return m_data.dome; }
  C_VCDObjectState* createObjectState(uint32_t id, const VCDRectangle& box, uint32_t time) final;
  C_VCDObjectState* findObject(uint32_t id) final { return getObject(id); }
  C_VCDObjectState* newObject(uint32_t id) final;
  C_VCDObjectState* newFace(uint32_t id) final;
  C_VCDObjectState* findOrCreateFace(uint32_t id) final;
  void updateObjectDetectors(uint32_t id) final;
  void setObjectAttributes(uint32_t frameTime, const C_VCDAttributeList& list) final;
  C_VCDAttributeList* findObjectAttributes(uint32_t id) final { return attributesOf(id); }
  void setObjectCount(uint32_t count) final { m_frameCounts.objects = count; }
  uint32_t getObjectCount() const final { return m_frameCounts.objects; }
  void setFaceCount(uint32_t count) final { m_frameCounts.faces = count; }
  uint32_t getFaceCount() const final { return m_frameCounts.faces; }
  void sendVcaEvent(uint32_t time, uint32_t eventId, uint32_t objectId, uint32_t subId, const VCDRectangle& box,
                    uint8_t videoSource, uint32_t objectClass) final;

 private:
  struct FrameCounts {
    uint32_t packets = 0;
    uint32_t objects = 0;
    uint32_t faces = 0;
  };

  bool configureResolution(C_VCAConfigDecoder& decoder);
  bool configureSection(C_VCAConfigDecoder& decoder);
  bool configureCamera(C_VCAConfigDecoder& decoder);

  void processTag();
  void processFrameInfo();
  void processAlarmFlags();
  void processConfigInfo();
  void processConfigWord();
  void processAudioAlarm();
  void processAttributes();
  void endFrame();
  // Brings the records and what the detectors know about them into the pixels of the frame that begins.
  void followFrameSize();
  void sendAlarmBitEvents(uint32_t alarmWord);
  void tellEventEngine(EventEngineCode code) const;

  uint32_t m_line = 0;
  I_EventEngineOperator* m_eventEngine = nullptr;
  PTZ_TransformIfc* m_detectorParameter = nullptr;
  bool m_detectorParameterChanged = false;

  bool m_configured = false;
  bool m_scriptRead = false;
  uint32_t m_algorithmId = 0;
  uint32_t m_configWord = 0;
  uint32_t m_configFamily = 0;
  uint8_t m_profileId = kNoProfile;

  uint32_t m_previousTime = 0;
  C_VCDTimeSyncQueue m_syncQueue;
  FrameCounts m_frameCounts;
  FrameCounts m_maxCounts;
  uint32_t m_alarmTagLength = 0;
  uint32_t m_eventStateTagLength = 0;
  std::optional<uint32_t> m_filledAlarmWord;

  // The frame size in whose pixels the records and the detectors' parts are; it follows at every frame.
  uint16_t m_recordsWidth = 0;
  uint16_t m_recordsHeight = 0;
  C_VCDObjectTracker m_tracker;
  std::array<uint8_t, 65536> m_packetBuffer{};
  C_VCDLayerDecoder_RTP m_decoder;
  C_VCDSnapshotBuffer m_snapshots;
};
