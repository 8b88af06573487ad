#include "ruleengine/event_engine/event_engine.h"

#include "ruleengine/base/log.h"

namespace {

constexpr uint8_t kMaxProfileId = 16;

const char* truthText(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

bool C_EventEngine_EE::init() {
  if (m_returnedEvents) return true;
  if (!m_pool.init(kPoolItemSize, kPoolItems)) {
    vcaLog("ERROR m_allocLists[0].init eventSIze: %d\n", kPoolItemSize);
    return false;
  }
  m_returnedEvents = C_Queue<void*>::Create("EE_RETURNED_EVENTS", kPoolItems);
  return m_returnedEvents != nullptr;
}

void C_EventEngine_EE::receive(const C_Event& event) {
  if (m_hadDirectSubscriber) sendDirect(event);
  if (m_hadQueuingSubscriber) sendQueued(event);
}

void C_EventEngine_EE::processEvent(EventEngineCode code) {
  switch (code) {
    case EventEngineCode::Deliver: endFrame(); break;
    case EventEngineCode::Counters: readCounters(); break;
    case EventEngineCode::NewConfiguration: takeNewConfiguration(); break;
    case EventEngineCode::NewTime: m_rtpTime = m_scene.getCurrentTime(); break;
    case EventEngineCode::UtcTimeStamp: sendUtcTimeStamp(); break;
    default: vcaLog("ERROR processEvent\n");
  }
}

void C_EventEngine_EE::readCounters() {
  uint32_t size = kCounterValuesSize;
  m_counterValues.length = m_scene.readCounterValues(m_counterValues.buffer.data(), size) ? size : 0;
}

void C_EventEngine_EE::takeNewConfiguration() {
  const uint8_t profileId = m_scene.getProfileId();
  m_profileId = profileId <= kMaxProfileId ? profileId : 0;
  m_ruleEngineSet = m_scene.isRuleEngineSet();
  vcaLog("eventNewConfig - profileId %d  bRuleEngineSet %s\n", m_profileId, truthText(m_ruleEngineSet));
  updateGeneralFilter();
}

int C_EventEngine_EE::printStatus(std::span<char> buffer) const {
  int length = 0;
  const auto print = [&](const char* format, auto... values) {
    length += statusPrintf(buffer.data() + length, buffer.size() - length, format, values...);
  };
  const auto printTypes = [&](auto isOn) {
    print("\t      ProcessAll             : %s\n", truthText(isOn(EventType_EE::ProcessedAll)));
    print("\t      VcaEvent               : %s\n", truthText(isOn(EventType_EE::Vca)));
    print("\t      ObjectPresent          : %s\n", truthText(isOn(EventType_EE::ObjectPresent)));
  };
  uint32_t ids = 0;
  for (uint32_t i = 0; i < kMaxSubscribers; ++i) ids |= uint32_t{m_subscribers[i].receiver != nullptr} << i;

  print("%s", "    eventEngine\n");
  print("      num subscribers           : %d\n", m_subscriberCount);
  print("      line                      : %d\n", m_line);
  print("      max index                 : %d\n", m_highestIndex);
  print("      subscriber ids            : %x\n", ids);
  print("      profileId                 : %d\n", m_profileId);
  print("      bRuleEngineSet            : %s\n", truthText(m_ruleEngineSet));
  print("      queueEvents               : %s\n", truthText(m_returnedEvents != nullptr));
  print("      num sendEvents            : %u\n", m_deliveredEvents);
  print("%s", "      SendQueuedEvents         :\n");
  printTypes([&](EventType_EE type) { return anyoneWants(type); });
  print("%s", "      Payload Subscribers         :\n");
  for (uint32_t i = 0; i < kMaxSubscribers; ++i) {
    if (m_subscribers[i].receiver == nullptr) continue;
    print("      Subscriber with id         :%d\n", i + 1);
    printTypes([&](EventType_EE type) { return m_subscribers[i].filter(type) != 0; });
    print("%s", "\n");
  }
  print("      num cntUnusedBuf          : %d\n", m_returnedEvents ? m_returnedEvents->count() : 0);
  print("      num remainBuf  %d  min    : %d\n", m_pool.freeItems(), kPoolItems - m_pool.highestUse());
  return length;
}
