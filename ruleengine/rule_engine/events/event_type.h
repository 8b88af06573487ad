#pragma once

#include <cstdint>

// The upper half of an event id. The numbers are shared by the script's keywords, the detectors and the stream.
enum class VCAEventType : uint16_t {
  Event = 2,  // made by a script's "Event" statement
  Idled = 4,
  Removed = 5,
  Merged = 6,
  Split = 7,
  CrossedLine = 8,
  Appeared = 9,
  Disappeared = 10,
  BestFace = 11,
  FaceAppeared = 12,
  GroupIncreased = 14,
  DetectedAttribute = 15,
  EnteredField = 16,
  LeftField = 17,
  Started = 18,
  Placed = 19,
  Stopped = 20,
  Taken = 21,
  PassedEvent = 22,  // names the root of an "event within (min, max)" condition; never sent
  FollowedRoute = 32,
  Internal = 66,  // links the rules of one statement; never leaves the engine
  ObjectState = 128,
  SimpleState = 129,
  ObjectsInField = 132,
  ObjectsOnScreen = 133,
  AlarmBit = 134,  // the instance is the bit's number plus 1
  Counter = 135,
  ObjectsInState = 136,
};

// `instance` is the number of the line, field, state or statement; only its low 16 bits count.
constexpr uint32_t makeEventId(VCAEventType type, uint32_t instance = 0) {
  return static_cast<uint32_t>(type) << 16 | (instance & 0xFFFF);
}
constexpr VCAEventType eventTypeOf(uint32_t eventId) { return static_cast<VCAEventType>(eventId >> 16); }
constexpr uint16_t eventInstanceOf(uint32_t eventId) { return static_cast<uint16_t>(eventId); }
