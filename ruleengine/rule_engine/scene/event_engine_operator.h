#pragma once

#include <cstdint>
#include <span>

class C_Event;
class I_Subscription_EE;

// The steps of a frame that the event engine is told about.
enum class EventEngineCode : uint32_t {
  Deliver = 1,  // the frame's events are complete
  Counters = 2,
  NewConfiguration = 3,
  NewTime = 4,
  UtcTimeStamp = 5,
};

// The event engine as the scene and the stream stage drive it.
class I_EventEngineOperator {
 public:
  virtual ~I_EventEngineOperator() = default;

  virtual void receive(const C_Event& event) = 0;
  virtual I_Subscription_EE& subscription() = 0;
  virtual void processEvent(EventEngineCode code) = 0;
  // Gives the number of characters written.
  virtual int printStatus(std::span<char> buffer) const = 0;
};
