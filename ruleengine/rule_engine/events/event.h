#pragma once

#include <array>
#include <cstdint>
#include <new>

#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/vcd/packet/type_identity.h"
#include "ruleengine/vcd/shape/geometry.h"

// Bits of C_Event::m_flags. Only the rule engine sets them.
namespace EventFlag {
inline constexpr uint32_t External = 1;  // from a statement marked external: goes into the stream
inline constexpr uint32_t Counting = 2;  // steps the counters whose input is the event's instance
}  // namespace EventFlag

// Something that happened in the scene, in the rules or to the configuration. Queues copy events and never destroy the
// copies, so an event owns nothing. Its size decides how many a queue holds.
class C_Event : public C_TypeIdentity {
 public:
  ZOR_TYPE_IDENTITY(C_Event, C_TypeIdentity);

  explicit C_Event(uint32_t eventId = 0) : m_eventId(eventId) {}

  // Constructs a copy of the whole event in size() bytes of memory.
  virtual C_Event* copyTo(void* destination) const = 0;

  uint32_t flags() const { return m_flags; }
  bool hasFlags() const { return m_flags != 0; }
  bool isExternal() const { return (m_flags & EventFlag::External) != 0; }
  bool isCounting() const { return (m_flags & EventFlag::Counting) != 0; }
  uint32_t eventId() const { return m_eventId; }
  VCAEventType eventType() const { return eventTypeOf(m_eventId); }
  uint16_t instance() const { return eventInstanceOf(m_eventId); }
  uint32_t frameTime() const { return m_frameTime; }
  uint32_t eventTime() const { return m_eventTime; }

  uint32_t m_flags = 0;
  uint32_t m_eventId;        // see makeEventId()
  uint32_t m_frameTime = 0;  // of the frame in which the event arose; 90 kHz
  uint32_t m_eventTime = 0;  // of the event itself; for a sequence, of its first event
  uint64_t m_param = 0;
};

// An event in the scene, usually of one object.
class C_EventVCA final : public C_Event {
 public:
  ZOR_TYPE_IDENTITY(C_EventVCA, C_Event);

  C_EventVCA() = default;
  // As the scene and the detectors send it: both times are `time`, and the parameter is 1.
  C_EventVCA(uint32_t eventId, uint32_t time, uint32_t objectId = 0, uint32_t subId = 0, const VCDRectangle& box = {},
             uint8_t videoSource = 0, uint32_t objectClass = 0)
      : C_Event(eventId),
        m_objectId(objectId),
        m_subId(subId),
        m_box(box),
        m_videoSource(videoSource),
        m_objectClass(objectClass) {
    m_frameTime = m_eventTime = time;
    m_param = 1;
  }

  C_EventVCA* copyTo(void* destination) const override { return new (destination) C_EventVCA(*this); }

  uint32_t m_objectId = 0;  // 0 without an object
  uint32_t m_subId = 0;     // the other object of a split or a merge, or the one related to a face
  VCDRectangle m_box;
  uint8_t m_videoSource = 0;
  uint32_t m_objectClass = 0;
};
static_assert(sizeof(C_EventVCA) == 64, "the number of events that a frame or a rule can hold depends on it");

// The alarms of one frame.
class C_EventState final : public C_Event {
 public:
  ZOR_TYPE_IDENTITY(C_EventState, C_Event);

  C_EventState* copyTo(void* destination) const override { return new (destination) C_EventState(*this); }

  // The rule states 1 to 16 in the low half; the camera's alarm word, bit-reversed, in the high half.
  uint32_t m_stateMask = 0;
};

// A new configuration.
class C_EventConfig final : public C_Event {
 public:
  ZOR_TYPE_IDENTITY(C_EventConfig, C_Event);

  C_EventConfig* copyTo(void* destination) const override { return new (destination) C_EventConfig(*this); }

  uint32_t m_configWord = 0;  // the algorithm id word
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  uint8_t m_profileId = 0;
};

// Only an embedding application sends the last two kinds, and only it knows what their fields mean.
class C_EventSystem final : public C_Event {
 public:
  ZOR_TYPE_IDENTITY(C_EventSystem, C_Event);
  using C_Event::C_Event;

  C_EventSystem* copyTo(void* destination) const override { return new (destination) C_EventSystem(*this); }

  uint32_t m_value = 0;
};

class C_EventAlarmState final : public C_Event {
 public:
  ZOR_TYPE_IDENTITY(C_EventAlarmState, C_Event);
  using C_Event::C_Event;

  C_EventAlarmState* copyTo(void* destination) const override { return new (destination) C_EventAlarmState(*this); }

  std::array<uint32_t, 3> m_values{};
  std::array<uint8_t, 16> m_data{};
  uint8_t m_state = 0;
};
