#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/event_engine/list_allocator.h"
#include "ruleengine/event_engine/queue.h"
#include "ruleengine/event_engine/simple_events.h"
#include "ruleengine/event_engine/subscription.h"
#include "ruleengine/rule_engine/scene/event_engine_operator.h"

// Hands the events of one stream to its subscribers as typed events. Allocates nothing after init(). Not thread-safe.
// A subscriber may change subscriptions, its own included, while it receives.
class C_EventEngine_EE final : public I_Subscription_EE, public I_ReturnEvent_EE {
 public:
  static constexpr uint32_t kPoolItemSize = 128;
  static constexpr uint32_t kPoolItems = 256;

  // The scene must outlive the engine. `line` only shows in the status.
  C_EventEngine_EE(uint32_t line, const I_VCDReadWorldState& scene) : m_line(line), m_scene(scene) {}
  C_EventEngine_EE(const C_EventEngine_EE&) = delete;
  C_EventEngine_EE& operator=(const C_EventEngine_EE&) = delete;

  // Makes the pool; without it queuing subscribers get nothing. False when memory runs out.
  bool init();

  uint32_t subscribeToEventEngine(I_EventReceiver_EE* receiver, SubscriberKind kind) override;
  bool unsubscribeFromEventEngine(uint32_t id) override;
  bool subscribeToEvents(uint32_t id, std::span<const uint8_t> command) override;
  bool unsubscribeFromEvents(uint32_t id, std::span<const uint8_t> types) override;

  bool ReturnEvent(I_Event_EE& event) override;

  void receive(const C_Event& event);
  void processEvent(EventEngineCode code);
  int printStatus(std::span<char> buffer) const;

  // As of the last EventEngineCode::Counters. They are not sent to anyone.
  const E_counterValues_EE& counterValues() const { return m_counterValues; }

 private:
  struct Subscriber {
    bool is(SubscriberKind wanted) const { return receiver != nullptr && kind == wanted; }
    uint32_t filter(EventType_EE type) const { return filters[static_cast<size_t>(type)]; }

    SubscriberKind kind = SubscriberKind::NotQueuing;
    I_EventReceiver_EE* receiver = nullptr;  // null in a free place
    std::array<uint32_t, kEventTypeCount> filters{};
  };

  enum class Loan { Taken, Refused, PoolEmpty };

  Subscriber* findSubscriber(uint32_t id);
  void updateHighestIndex();
  void updateGeneralFilter();
  bool anyoneWants(EventType_EE type) const { return m_generalFilter[static_cast<size_t>(type)]; }
  uint32_t profileBits() const { return m_profileId != 0 ? 1U << (m_profileId - 1) : kAllProfiles; }

  void sendDirect(const C_Event& event);
  void sendQueued(const C_Event& event);
  void showToAll(I_Event_EE& event);
  template <class Event>
  Loan lend(Subscriber& subscriber, const Event& event);
  template <class Event>
  uint32_t lendByProfile(EventType_EE type, const Event& event, const char* poolEmptyText);
  template <class Event>
  void lendUntilEmpty(EventType_EE type, const Event& event);
  void recycleReturnedEvents();
  void freeEvent(I_Event_EE& event);

  void endFrame();
  void sendPresentObject(const C_VCDObjectState& object);
  bool wantsPresentObject(const Subscriber& subscriber, const C_VCDObjectState& object) const;
  void sendUtcTimeStamp();
  void readCounters();
  void takeNewConfiguration();

  uint32_t m_line;
  const I_VCDReadWorldState& m_scene;

  std::array<Subscriber, kMaxSubscribers> m_subscribers{};
  uint32_t m_subscriberCount = 0;
  uint32_t m_highestIndex = 0;
  bool m_hadDirectSubscriber = false;
  bool m_hadQueuingSubscriber = false;
  std::array<bool, kEventTypeCount> m_generalFilter{};  // the types that some queuing subscriber wants

  C_VCDStaticListAllocator2 m_pool;
  std::unique_ptr<C_Queue<void*>> m_returnedEvents;
  C_EventVisitor_EE<C_EventEngine_EE> m_recycler{*this, &C_EventEngine_EE::freeEvent};
  uint32_t m_deliveredEvents = 0;

  E_counterValues_EE m_counterValues;
  uint32_t m_rtpTime = 0;
  uint8_t m_profileId = 0;  // 1 to 16; 0 for none
  bool m_ruleEngineSet = false;
};

// The event engine behind the interface through which the scene and the stream stage drive it.
class C_EventEngineWrapper_EE final : public I_EventEngineOperator, public TrackedObject {
 public:
  C_EventEngineWrapper_EE(const I_VCDReadWorldState& scene, uint32_t line) : m_engine(line, scene) {}

  bool init() { return m_engine.init(); }

  void receive(const C_Event& event) override { m_engine.receive(event); }
  I_Subscription_EE& subscription() override { return m_engine; }
  void processEvent(EventEngineCode code) override { m_engine.processEvent(code); }
  int printStatus(std::span<char> buffer) const override { return m_engine.printStatus(buffer); }

 private:
  C_EventEngine_EE m_engine;
};
