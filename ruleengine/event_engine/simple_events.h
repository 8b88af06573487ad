#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/vcd/shape/geometry.h"

// The events that subscribers get. Times without another unit are 90 kHz RTP time stamps.

class I_Event_EE;
struct E_alarmState_EE;
struct E_configEvent_EE;
struct E_counterValues_EE;
struct E_eventState_EE;
struct E_objectPresent_EE;
struct E_processedAllEvents_EE;
struct E_systemEvent_EE;
struct E_utcTimeStamp_EE;
struct E_vcaEvent_EE;

// Tells the events apart. A subscriber overrides the kinds that it cares for.
class I_EventVisitor_EE {
 public:
  virtual ~I_EventVisitor_EE() = default;

  virtual void visitVcaEvent(E_vcaEvent_EE& /*event*/) {}
  virtual void visitSystemEvent(E_systemEvent_EE& /*event*/) {}
  virtual void visitAlarmState(E_alarmState_EE& /*event*/) {}
  virtual void visitEventState(E_eventState_EE& /*event*/) {}
  virtual void visitUtcTimeStamp(E_utcTimeStamp_EE& /*event*/) {}
  virtual void visitProcessedAllEvents(E_processedAllEvents_EE& /*event*/) {}
  virtual void visitObjectPresent(E_objectPresent_EE& /*event*/) {}
  virtual void visitCounterValues(E_counterValues_EE& /*event*/) {}
  virtual void visitConfigEvent(E_configEvent_EE& /*event*/) {}
};

// The lender of pooled events.
class I_ReturnEvent_EE {
 public:
  virtual ~I_ReturnEvent_EE() = default;
  virtual bool ReturnEvent(I_Event_EE& event) = 0;
};

class I_Event_EE {
 public:
  explicit I_Event_EE(I_ReturnEvent_EE* owner = nullptr) : m_owner(owner) {}
  virtual ~I_Event_EE() = default;

  virtual void accept(I_EventVisitor_EE& visitor) = 0;
  // Gives a lent event back, once; it must not be used afterwards. Does nothing for an event without an owner.
  virtual void release() {
    if (m_owner != nullptr) m_owner->ReturnEvent(*this);
  }
  void setOwner(I_ReturnEvent_EE* owner) { m_owner = owner; }

 private:
  I_ReturnEvent_EE* m_owner;
};

// An alarm raised by an external "Event" statement.
struct E_vcaEvent_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitVcaEvent(*this); }

  uint32_t eventId = 0;  // see makeEventId()
  uint32_t eventTime = 0;
  uint32_t frameTime = 0;
  uint32_t objectId = 0;
  uint8_t videoSource = 0;
  uint8_t profileId = 0;            // for queuing subscribers only
  std::array<char, 64> taskName{};  // likewise; terminated only when shorter
  VCDRectangle box;
  uint32_t flags = 0;        // EventFlag bits; for the other subscribers only
  uint32_t objectClass = 0;  // for queuing subscribers only
};

struct E_systemEvent_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitSystemEvent(*this); }

  uint32_t eventId = 0;
  uint32_t eventTime = 0;
  uint32_t frameTime = 0;
  uint32_t value = 0;
};

// The fields behind the time are those of C_EventAlarmState.
struct E_alarmState_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitAlarmState(*this); }

  Time64 time;  // for subscribers that do not queue, and only of an event with a parameter
  std::array<uint32_t, 3> values{0, 0xFFFFFFFF, 0};
  std::array<uint8_t, 16> data{};
  uint8_t state = 0;
};

// Comes with every frame.
struct E_eventState_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitEventState(*this); }

  uint32_t stateMask = 0;  // as in C_EventState
};

// Comes with every sync point of the stream.
struct E_utcTimeStamp_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitUtcTimeStamp(*this); }

  Time64 utcTime;  // of the current frame
  uint32_t syncRtpTime = 0;
  Time64 syncTime;
};

// The last event of a frame.
struct E_processedAllEvents_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitProcessedAllEvents(*this); }
};

// An object of the current frame, in pixels of the analysis frame.
struct E_objectPresent_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitObjectPresent(*this); }

  uint8_t profileId = 0;
  uint32_t rtpTime = 0;
  uint32_t objectId = 0;
  VCDPointT<uint16_t> position;
  VCDRectangleT<uint16_t> box;
  uint8_t videoSource = 0;
  uint32_t objectClass = 0;
};

// Too large for the pool, so it is never lent.
struct E_counterValues_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitCounterValues(*this); }
  void release() override {}

  std::array<uint8_t, kCounterValuesSize> buffer{};  // see I_VCDReadWorldState::readCounterValues()
  uint32_t length = 0;
};

struct E_configEvent_EE final : I_Event_EE {
  using I_Event_EE::I_Event_EE;
  void accept(I_EventVisitor_EE& visitor) override { visitor.visitConfigEvent(*this); }

  uint32_t configWord = 0;  // the algorithm id word
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t profileId = 0;
};

// Hands every kind of event that can be lent to one member function.
template <class Owner>
class C_EventVisitor_EE final : public I_EventVisitor_EE {
 public:
  using Handler = void (Owner::*)(I_Event_EE&);

  C_EventVisitor_EE(Owner& owner, Handler handler) : m_owner(owner), m_handler(handler) {}

  void visitVcaEvent(E_vcaEvent_EE& event) override { handle(event); }
  void visitSystemEvent(E_systemEvent_EE& event) override { handle(event); }
  void visitAlarmState(E_alarmState_EE& event) override { handle(event); }
  void visitEventState(E_eventState_EE& event) override { handle(event); }
  void visitUtcTimeStamp(E_utcTimeStamp_EE& event) override { handle(event); }
  void visitProcessedAllEvents(E_processedAllEvents_EE& event) override { handle(event); }
  void visitObjectPresent(E_objectPresent_EE& event) override { handle(event); }
  void visitConfigEvent(E_configEvent_EE& event) override { handle(event); }

 private:
  void handle(I_Event_EE& event) { (m_owner.*m_handler)(event); }

  Owner& m_owner;
  Handler m_handler;
};
