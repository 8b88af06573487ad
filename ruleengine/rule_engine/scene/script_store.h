#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

struct C_VCDObjectState;
class I_VcaTypes;

// States and counters are numbered from 1. Only the lower numbers can be external, that is, reported in the stream.
inline constexpr uint32_t kMaxStateId = 32;
inline constexpr uint32_t kMaxCounterId = 32;
inline constexpr uint32_t kMaxExternalId = 16;
inline constexpr uint32_t kMaxTaskId = 16;

// The values of a script's states and counters. The scene applies the delays (90 kHz ticks) and sends an event for
// every change of a state. Masks have bit n - 1 for state n.
class I_SceneStates {
 public:
  virtual ~I_SceneStates() = default;

  // The state follows `on` once that has held for the respective delay.
  virtual void setSimpleState(uint32_t id, bool on, uint32_t onDelay, uint32_t offDelay) = 0;
  virtual bool getSimpleState(uint32_t id) const = 0;
  // Which simple states raise an alarm.
  virtual void setSimpleStateMask(uint32_t mask) = 0;

  // Also counts the object for getObjectsInState() when the state is on afterwards.
  virtual void setObjectState(C_VCDObjectState& object, uint32_t id, bool on, uint32_t onDelay) = 0;
  virtual bool getObjectState(const C_VCDObjectState& object, uint32_t id) const = 0;
  // The value at the start of the frame; for an object in its first frame, the current one.
  virtual bool getObjectStatePrev(const C_VCDObjectState& object, uint32_t id) const = 0;
  // Which object states raise an alarm.
  virtual void setObjectStateMask(uint32_t mask) = 0;
  // The objects counted since clearObjectStateCounts().
  virtual uint32_t getObjectsInState(uint32_t id) const = 0;
  virtual void clearObjectStateCounts() = 0;

  virtual uint32_t getCounterValue(uint32_t id) const = 0;
  // Limits the value to the counter's range. False for an id out of range.
  virtual bool setCounterValue(uint32_t id, uint32_t value) = 0;
  // Puts every counter back to its start value.
  virtual void resetCountersFrame() = 0;
};

// What a script says about one of its tasks.
struct TaskRecord {
  static constexpr uint32_t kUnset = 0xFFFFFFFF;
  // Values of `eventWord`: the task's alarm is an external event, or an external state.
  static constexpr uint32_t kExternalEvent = 1;
  static constexpr uint32_t kExternalState = 2;

  std::string_view nameText() const { return {name.begin(), std::find(name.begin(), name.end(), '\0')}; }

  std::array<char, 64> name{};  // terminated only when shorter
  uint32_t type = kUnset;
  uint32_t eventWord = kUnset;
};

// The running script and its tasks. Task ids are 1 to kMaxTaskId; for others, setters do nothing and getters give 0.
class I_SceneScript {
 public:
  virtual ~I_SceneScript() = default;

  // Keeps a copy. A script of 8000 bytes or more leaves the copy empty.
  virtual void storeScript(std::string_view text) = 0;
  // Terminated, never null.
  virtual const char* getScript() const = 0;
  virtual void copyPresentFlags(const I_VcaTypes& types) = 0;
  // Notes that a script has been read.
  virtual void setRuleEngineFlag(bool flag) = 0;

  // A task is in use when it has a name. These give its id, or 0.
  virtual uint32_t hasTask(uint32_t id) const = 0;
  virtual uint32_t firstTask() const = 0;
  virtual uint32_t nextTask(uint32_t id) const = 0;
  // `id` itself when it is not too large, else 0.
  virtual uint32_t checkTaskId(uint32_t id) const = 0;
  virtual const TaskRecord* getTaskRecord(uint32_t id) const = 0;

  // Cuts the name to 64 characters.
  virtual bool setTaskName(uint32_t id, std::string_view name) = 0;
  // Only the first type given stays.
  virtual void setTaskType(uint32_t id, uint32_t type) = 0;
  virtual uint32_t getTaskType(uint32_t id) const = 0;
  // A word with TaskRecord::kExternalState is never replaced.
  virtual void setTaskEventId(uint32_t id, uint32_t eventWord) = 0;
  virtual uint32_t getTaskEventId(uint32_t id) const = 0;
};
