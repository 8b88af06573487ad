#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/stream/payloads/events.h"
#include "ruleengine/vcd/stream/payloads/fire.h"

struct C_VCDObjectState;
struct TaskRecord;
struct VCDBlockTrackingMapPolar;
struct VCDMotionMap;

// The newest audio alarm of each type. The stream knows the first kStreamAudioTypes; the last one is for producers.
using VCDAudioRecords = std::array<VCDAudioAiAlarmEvent, 4>;
inline constexpr uint32_t kStreamAudioTypes = 3;

// The room that readCounterValues() asks for.
inline constexpr uint32_t kCounterValuesSize = 2028;

// The scene as the event engine and the embedding application read it, on the thread that drives it. Records stay valid
// until the scene next takes a packet or is reset.
class I_VCDReadWorldState {
 public:
  static constexpr uint8_t kNoProfile = 255;

  virtual ~I_VCDReadWorldState() = default;

  // The time stamp of the frame; 90 kHz.
  virtual uint32_t getCurrentTime() const = 0;
  // The newest sync point. All three give 0 while there is none.
  virtual Time64 getSyncTime() const = 0;
  virtual uint32_t getSyncRtpTime() const = 0;
  virtual Time64 rtpToTime(uint32_t rtpTime) const = 0;

  // What the stream says about the configuration that it was made with.
  virtual uint32_t getConfigWord() const = 0;
  virtual uint8_t getProfileId() const = 0;
  virtual bool isRuleEngineSet() const = 0;
  // Whether a script has been read.
  virtual bool getRuleEngineFlag() const = 0;
  // The ticks for which an object is kept after it has gone.
  virtual uint32_t getHoldTime() const = 0;
  // Null, and 0, unless the id is 1 to kMaxTaskId. The value is the task's type.
  virtual const TaskRecord* getTaskRecord(uint32_t id) const = 0;
  virtual uint32_t getTaskValue(uint32_t id) const = 0;

  // A count byte, then for up to 28 reported counters the number, a 0, the name in 32 UTF-16 units and a u32 value, all
  // big-endian. `size` brings the buffer's size, at least kCounterValuesSize, and takes the bytes written.
  virtual bool readCounterValues(uint8_t* buffer, uint32_t& size) const = 0;

  virtual uint16_t getFrameWidth() const = 0;
  virtual uint16_t getFrameHeight() const = 0;

  // Null for an unknown id and at the end of a walk, which goes in the order of appearance.
  virtual const C_VCDObjectState* getObject(uint32_t id) const = 0;
  virtual const C_VCDObjectState* firstObject() const = 0;
  virtual const C_VCDObjectState* nextObject(const C_VCDObjectState& object) const = 0;
  virtual bool isObjectCurrent(const C_VCDObjectState& object) const = 0;
  // The point is in 0 to 32768. Stationary objects are passed over. False, with `id` untouched, when there is none.
  virtual bool findNearestObject(uint32_t x, uint32_t y, uint32_t& id) const = 0;
  virtual bool findObjectAt(uint32_t x, uint32_t y, uint32_t& id) const = 0;

  virtual const VCDMotionMap& getMotionMap() const = 0;
  virtual const VCDBlockTrackingMapPolar& getFlowMap() const = 0;
  virtual const VCDAudioRecords& getAudioRecords() const = 0;
  // Whether the alarm of that type stands after the sound detectors have judged it.
  virtual bool getAudioAlarmState(uint32_t index) const = 0;
  virtual VCDFireAlarm getFireAlarmFlags() const = 0;
};
