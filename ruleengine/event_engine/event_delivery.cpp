#include <new>

#include "ruleengine/base/log.h"
#include "ruleengine/event_engine/event_engine.h"
#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/scene/object_state.h"
#include "ruleengine/rule_engine/scene/script_store.h"
#include "ruleengine/vcd/stream/payloads/frame.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"

namespace {

E_vcaEvent_EE typedEvent(const C_EventVCA& event) {
  E_vcaEvent_EE typed;
  typed.eventId = event.m_eventId;
  typed.eventTime = event.m_eventTime;
  typed.frameTime = event.m_frameTime;
  typed.objectId = event.m_objectId;
  typed.videoSource = event.m_videoSource;
  typed.box = event.m_box;
  return typed;
}

E_systemEvent_EE typedEvent(const C_EventSystem& event) {
  E_systemEvent_EE typed;
  typed.eventId = event.m_eventId;
  typed.eventTime = event.m_eventTime;
  typed.frameTime = event.m_frameTime;
  typed.value = event.m_value;
  return typed;
}

E_alarmState_EE typedEvent(const C_EventAlarmState& event) {
  E_alarmState_EE typed;
  typed.values = event.m_values;
  typed.data = event.m_data;
  typed.state = event.m_state;
  return typed;
}

E_eventState_EE typedEvent(const C_EventState& event) {
  E_eventState_EE typed;
  typed.stateMask = event.m_stateMask;
  return typed;
}

E_configEvent_EE typedEvent(const C_EventConfig& event) {
  E_configEvent_EE typed;
  typed.configWord = event.m_configWord;
  typed.width = event.m_width;
  typed.height = event.m_height;
  typed.profileId = event.m_profileId;
  return typed;
}

E_objectPresent_EE presentEvent(const C_VCDObjectState& object) {
  const auto low = [](int32_t coordinate) { return static_cast<uint16_t>(coordinate); };
  E_objectPresent_EE typed;
  typed.objectId = object.m_id;
  typed.position = {low(object.newestEntry().position.x), low(object.newestEntry().position.y)};
  typed.box = {low(object.m_box.x1), low(object.m_box.y1), low(object.m_box.x2), low(object.m_box.y2)};
  typed.videoSource = object.m_videoSource;
  typed.objectClass = object.m_class.classId();
  return typed;
}

}  // namespace

void C_EventEngine_EE::showToAll(I_Event_EE& event) {
  for (const Subscriber& subscriber : m_subscribers) {
    if (subscriber.is(SubscriberKind::NotQueuing)) subscriber.receiver->receive(event);
  }
}

// Offers the subscriber a copy of the event from the pool.
template <class Event>
C_EventEngine_EE::Loan C_EventEngine_EE::lend(Subscriber& subscriber, const Event& event) {
  static_assert(sizeof(Event) <= kPoolItemSize);
  void* item = m_pool.allocate();
  if (item == nullptr) {
    vcaLog("ERROR sendEventQueued failed due to missing memory!\n");
    return Loan::PoolEmpty;
  }
  auto* copy = new (item) Event(event);
  copy->setOwner(this);
  if (subscriber.receiver->receive(*copy)) return Loan::Taken;
  freeEvent(*copy);
  return Loan::Refused;
}

// Gives the number of subscribers that took the event.
template <class Event>
uint32_t C_EventEngine_EE::lendByProfile(EventType_EE type, const Event& event, const char* poolEmptyText) {
  if (!anyoneWants(type)) return 0;
  uint32_t takers = 0;
  for (Subscriber& subscriber : m_subscribers) {
    if (!subscriber.is(SubscriberKind::Queuing) || (subscriber.filter(type) & profileBits()) == 0) continue;
    const Loan loan = lend(subscriber, event);
    if (loan == Loan::PoolEmpty) vcaLogString(poolEmptyText);
    if (loan == Loan::Taken) ++takers;
  }
  return takers;
}

// For the types that do not depend on the profile.
template <class Event>
void C_EventEngine_EE::lendUntilEmpty(EventType_EE type, const Event& event) {
  if (!anyoneWants(type)) return;
  for (Subscriber& subscriber : m_subscribers) {
    if (!subscriber.is(SubscriberKind::Queuing) || subscriber.filter(type) == 0) continue;
    if (lend(subscriber, event) == Loan::PoolEmpty) {
      vcaLog("C_EventEngine_EE::processEvents Out of memory\n");
      return;
    }
  }
}

bool C_EventEngine_EE::ReturnEvent(I_Event_EE& event) {
  if (m_returnedEvents && m_returnedEvents->push(&event)) {
    // A second release() would put the item on the pool's list twice.
    event.setOwner(nullptr);
    return true;
  }
  vcaLog("ERROR ReturnEvent - error in returned event queue\n");
  return false;
}

void C_EventEngine_EE::recycleReturnedEvents() {
  for (void* event = nullptr; m_returnedEvents && m_returnedEvents->pop(event);) {
    static_cast<I_Event_EE*>(event)->accept(m_recycler);
  }
}

void C_EventEngine_EE::freeEvent(I_Event_EE& event) { m_pool.destroy(&event); }

void C_EventEngine_EE::sendDirect(const C_Event& event) {
  const auto show = [this](auto typed) { showToAll(typed); };
  if (const auto* vca = safeDowncast<C_EventVCA>(&event)) {
    E_vcaEvent_EE typed = typedEvent(*vca);
    typed.flags = vca->m_flags;
    showToAll(typed);
  } else if (const auto* system = safeDowncast<C_EventSystem>(&event)) {
    show(typedEvent(*system));
  } else if (const auto* alarm = safeDowncast<C_EventAlarmState>(&event)) {
    E_alarmState_EE typed = typedEvent(*alarm);
    if (alarm->m_param != 0) typed.time = m_scene.rtpToTime(alarm->m_eventTime);
    showToAll(typed);
  } else if (const auto* state = safeDowncast<C_EventState>(&event)) {
    show(typedEvent(*state));
  } else if (const auto* config = safeDowncast<C_EventConfig>(&event)) {
    show(typedEvent(*config));
  }
}

void C_EventEngine_EE::sendQueued(const C_Event& event) {
  constexpr const char* kNoSystemEvent = "Could not get memroy for C_EventSystem\n";
  if (const auto* vca = safeDowncast<C_EventVCA>(&event)) {
    E_vcaEvent_EE typed = typedEvent(*vca);
    typed.objectClass = vca->m_objectClass;
    typed.profileId = m_profileId;
    if (const TaskRecord* task = m_scene.getTaskRecord(vca->m_eventId & 0xFF)) typed.taskName = task->name;
    m_deliveredEvents += lendByProfile(EventType_EE::Vca, typed, "Could not get memroy for C_EventVCA\n");
  } else if (const auto* system = safeDowncast<C_EventSystem>(&event)) {
    lendByProfile(EventType_EE::System, typedEvent(*system), kNoSystemEvent);
  } else if (const auto* alarm = safeDowncast<C_EventAlarmState>(&event)) {
    lendByProfile(EventType_EE::AlarmState, typedEvent(*alarm), kNoSystemEvent);
  } else if (const auto* state = safeDowncast<C_EventState>(&event)) {
    lendByProfile(EventType_EE::EventState, typedEvent(*state), "Could not get memory for C_EventSystem\n");
  } else if (const auto* config = safeDowncast<C_EventConfig>(&event)) {
    lendByProfile(EventType_EE::Config, typedEvent(*config), kNoSystemEvent);
  }
}

void C_EventEngine_EE::endFrame() {
  E_processedAllEvents_EE processedAll;
  showToAll(processedAll);
  if (!m_hadQueuingSubscriber) return;

  recycleReturnedEvents();
  if (anyoneWants(EventType_EE::ObjectPresent)) {
    for (const C_VCDObjectState* object = m_scene.firstObject(); object; object = m_scene.nextObject(*object)) {
      if (m_scene.isObjectCurrent(*object)) sendPresentObject(*object);
    }
  }
  lendUntilEmpty(EventType_EE::ProcessedAll, processedAll);
}

void C_EventEngine_EE::sendPresentObject(const C_VCDObjectState& object) {
  E_objectPresent_EE typed = presentEvent(object);
  typed.profileId = m_profileId;
  typed.rtpTime = m_rtpTime;
  for (Subscriber& subscriber : m_subscribers) {
    if (!subscriber.is(SubscriberKind::Queuing) || !wantsPresentObject(subscriber, object)) continue;
    const Loan loan = lend(subscriber, typed);
    if (loan == Loan::PoolEmpty) {
      vcaLog("ERROR sendEventQueued failed due to missing memory! - EVENT_OBJECT_PRESENT_EE\n");
      return;
    }
    if (loan == Loan::Taken) ++m_deliveredEvents;
  }
}

bool C_EventEngine_EE::wantsPresentObject(const Subscriber& subscriber, const C_VCDObjectState& object) const {
  const bool idle = VCDObjectFlag::isIdle(object.m_flags);
  const bool removed = VCDObjectFlag::isRemoved(object.m_flags);
  if (idle || removed) {
    vcaLog("bSendPresentObjects  obj - idle: %s, removed %s\n", idle ? "YES" : "NOP", removed ? "YES" : "NOP");
    return false;
  }
  const uint32_t filter = subscriber.filter(EventType_EE::ObjectPresent);
  if (!m_ruleEngineSet && (filter & kWithoutRuleEngine) != 0) return true;
  if (m_profileId == 0) return false;
  if ((filter & profileBits()) != 0) return true;
  vcaLog("!bSendPresentObjects \n");
  return false;
}

void C_EventEngine_EE::sendUtcTimeStamp() {
  m_rtpTime = m_scene.getCurrentTime();
  E_utcTimeStamp_EE typed;
  typed.syncRtpTime = m_scene.getSyncRtpTime();
  typed.syncTime = m_scene.getSyncTime();
  typed.utcTime = {VCDSyncPoint{typed.syncRtpTime, typed.syncTime.value}.toAbsoluteTime(m_rtpTime)};
  lendUntilEmpty(EventType_EE::UtcTimeStamp, typed);
  showToAll(typed);
}
