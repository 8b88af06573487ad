#pragma once

#include <cstdint>
#include <span>

class I_Event_EE;

// What a queuing subscriber can ask for. The word that it gives with a type is a mask of the camera's profiles: bit
// n - 1 for profile n, and any of the 16 while the stream names no profile. Without a rule engine nothing of a type is
// sent unless some queuing subscriber's word for it has kWithoutRuleEngine.
enum class EventType_EE : uint16_t {
  EndOfList = 0,
  ProcessedAll = 1,  // whatever the word
  Vca = 2,
  ObjectPresent = 3,  // needs a named profile, or kWithoutRuleEngine and no rule engine
  Reserved = 4,
  System = 5,
  AlarmState = 6,
  EventState = 7,
  Config = 8,
  UtcTimeStamp = 9,  // whatever the profile
};
inline constexpr uint32_t kEventTypeCount = 10;

inline constexpr uint32_t kAllProfiles = 0xFFFF;
inline constexpr uint32_t kWithoutRuleEngine = 0x80000000;

enum class SubscriberKind : uint32_t {
  // Gets every event but the present objects, whatever it has subscribed to, and only for the duration of the call.
  NotQueuing = 1,
  // Gets what it has subscribed to, and keeps each event that it takes until it calls release(). All such subscribers
  // share 256 events; released ones are available again from the next end of a frame on.
  Queuing = 2,
};

class I_EventReceiver_EE {
 public:
  virtual ~I_EventReceiver_EE() = default;
  // True when it takes the event. A refused event must not be released.
  virtual bool receive(I_Event_EE& event) = 0;
};

// All calls, and I_Event_EE::release(), belong on the thread that drives the stage. Lent events die with the engine.
class I_Subscription_EE {
 public:
  static constexpr uint32_t kMaxSubscribers = 20;

  virtual ~I_Subscription_EE() = default;

  // The subscriber's id, from 1; 0 for a null receiver and when no place is free. The receiver is not owned and must
  // stay alive until it is unsubscribed.
  virtual uint32_t subscribeToEventEngine(I_EventReceiver_EE* receiver, SubscriberKind kind) = 0;
  // These three give false for an id that is not in use.
  virtual bool unsubscribeFromEventEngine(uint32_t id) = 0;
  // Big-endian pairs of a u16 EventType_EE and a u32 word. Unknown types and a cut last pair are passed over.
  virtual bool subscribeToEvents(uint32_t id, std::span<const uint8_t> command) = 0;
  // One to ten big-endian u16 types.
  virtual bool unsubscribeFromEvents(uint32_t id, std::span<const uint8_t> types) = 0;
};
