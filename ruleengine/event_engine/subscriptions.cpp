#include <algorithm>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/log.h"
#include "ruleengine/event_engine/event_engine.h"

namespace {

const char* typeName(EventType_EE type) {
  switch (type) {
    case EventType_EE::ProcessedAll: return "EVENT_PROCESSED_ALL";
    case EventType_EE::Vca: return "EVENT_VCA";
    case EventType_EE::ObjectPresent: return "EVENT_OBJECT_PRESENT";
    default: return "UNKNOWN";
  }
}

void readFilters(C_VCDBitReader command, std::span<uint32_t> filters) {
  while (command.bytesLeft() > 0) {
    uint16_t number = 0;
    uint32_t word = 0;
    if (!command.readU16(number) || !command.readU32(word)) {
      vcaLog("ERROR in decoding subscribeToEvents command\n");
      return;
    }
    const EventType_EE type{number};
    vcaLog("subscribeToEvents type - %s payload %u\n", typeName(type), word);
    if (type == EventType_EE::EndOfList) return;
    if (number < filters.size()) {
      filters[number] = type == EventType_EE::ProcessedAll ? UINT32_MAX : word;
    } else {
      vcaLog("subscribeToEvents unknown event type - %u payload %d\n", number, static_cast<int>(word));
    }
  }
}

void clearFilters(C_VCDBitReader types, std::span<uint32_t> filters) {
  for (uint16_t number = 0; types.readU16(number);) {
    const EventType_EE type{number};
    vcaLog("subscribeToEvents type - %s \n", typeName(type));
    if (type == EventType_EE::EndOfList) return;
    if (number < filters.size()) {
      filters[number] = 0;
    } else {
      vcaLog("Cannot unsubscribe event %u -> not supported\n", number);
    }
  }
}

}  // namespace

uint32_t C_EventEngine_EE::subscribeToEventEngine(I_EventReceiver_EE* receiver, SubscriberKind kind) {
  if (receiver == nullptr) {
    vcaLog("EventEngine subscribeToEventEngine failed due to unknown receiver\n");
    return 0;
  }
  const auto place = std::ranges::find(m_subscribers, nullptr, &Subscriber::receiver);
  if (place == m_subscribers.end()) {
    vcaLog("EventEngine subscribeToEventEngine failed due too many receivers\n");
    return 0;
  }
  *place = {kind, receiver};
  const bool isDirect = kind == SubscriberKind::NotQueuing;
  (isDirect ? m_hadDirectSubscriber : m_hadQueuingSubscriber) = true;
  ++m_subscriberCount;
  updateHighestIndex();

  const auto id = static_cast<uint32_t>(place - m_subscribers.begin()) + 1;
  vcaLog("EventEngine subscribeToEventEngine worked numSubscribers %d  new id: %x type %s\n", m_subscriberCount, id,
         isDirect ? "not queuing" : "queuing");
  return id;
}

bool C_EventEngine_EE::unsubscribeFromEventEngine(uint32_t id) {
  Subscriber* subscriber = findSubscriber(id);
  if (subscriber == nullptr) {
    vcaLog("unsubscribeFromEventEngine id out of bounds - %u\n", id);
    return false;
  }
  subscriber->receiver = nullptr;
  --m_subscriberCount;
  updateGeneralFilter();
  updateHighestIndex();
  vcaLog("EventEngine unsubscribeFromEventEngine worked numSubscribers %d  deleted id: %x\n", m_subscriberCount, id);
  return true;
}

bool C_EventEngine_EE::subscribeToEvents(uint32_t id, std::span<const uint8_t> command) {
  Subscriber* subscriber = findSubscriber(id);
  if (subscriber == nullptr) {
    vcaLog("subscribeToEvents id out of bounds - %u\n", id);
    return false;
  }
  readFilters(C_VCDBitReader(command), subscriber->filters);
  updateGeneralFilter();
  vcaLog("EventEngine subscribeToEvent worked with id: %x\n", id);
  return true;
}

bool C_EventEngine_EE::unsubscribeFromEvents(uint32_t id, std::span<const uint8_t> types) {
  Subscriber* subscriber = findSubscriber(id);
  if (subscriber == nullptr) {
    vcaLog("unsubscribeFromEvents id out of bounds - %u\n", id);
    return false;
  }
  if (types.size() < sizeof(EventType_EE) || types.size() > kEventTypeCount * sizeof(EventType_EE)) {
    vcaLog("unsubscribeFromEvents id out of bounds - %u with size %d\n", id, static_cast<int>(types.size()));
    return false;
  }
  clearFilters(C_VCDBitReader(types), subscriber->filters);
  updateGeneralFilter();
  vcaLog("EventEngine unsubscribeFromEvent worked with id: %x\n", id);
  return true;
}

C_EventEngine_EE::Subscriber* C_EventEngine_EE::findSubscriber(uint32_t id) {
  const uint32_t index = id - 1;
  return index < kMaxSubscribers && m_subscribers[index].receiver != nullptr ? &m_subscribers[index] : nullptr;
}

void C_EventEngine_EE::updateHighestIndex() {
  for (uint32_t id = 1; id <= kMaxSubscribers; ++id) {
    if (findSubscriber(id) != nullptr) m_highestIndex = id;
  }
}

void C_EventEngine_EE::updateGeneralFilter() {
  vcaLog("EventEngine::updateGeneralFilter m_profileId %d\n", m_profileId);
  const uint32_t selection = m_ruleEngineSet ? kAllProfiles : kWithoutRuleEngine;
  for (uint32_t type = 0; type < kEventTypeCount; ++type) {
    m_generalFilter[type] = std::ranges::any_of(m_subscribers, [&](const Subscriber& subscriber) {
      return subscriber.is(SubscriberKind::Queuing) && (subscriber.filters[type] & selection) != 0;
    });
  }
}
