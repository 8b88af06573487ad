#include "ruleengine/rule_engine/stage/rule_engine_wrapper.h"

#include <algorithm>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/stage/stage_tags.h"
#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/element_cursor.h"
#include "ruleengine/vcd/stream/payloads/events.h"
#include "ruleengine/vcd/stream/payloads/frame.h"

namespace {

// Bits of the camera's alarm word.
constexpr uint16_t kAnalysisAlarm = 0x0001;
constexpr uint16_t kFireAlarms = 0x0600;  // flame and smoke

MD5Digest scriptDigest(std::span<const uint8_t> blob) {
  C_VCAConfigDecoder decoder;
  for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
    if (decoder.getTag() == VCAConfig_ScriptTag) return md5Digest(decoder.getElement().last(decoder.getLength()));
  }
  return {};
}

uint32_t eventStateBits(std::span<const uint8_t> payload) {
  uint32_t bits = 0;
  C_VCDBitReader reader(payload.first(std::min(payload.size(), sizeof bits)));
  decodeVCDBitSet(reader, bits);
  return bits;
}

}  // namespace

C_VCDRuleEngineWrapper::C_VCDRuleEngineWrapper(const C_VCDRuleEngineWrapperSettings& settings)
    : m_line(settings.line), m_managerValue(settings.managerValue) {
  m_ruleOutput.bind(*this, &C_VCDRuleEngineWrapper::onEngineEvent);
  m_worldState.bind(*this, &C_VCDRuleEngineWrapper::queueEvent);
  if (!m_worldState.initMaps(settings.largeObjectMap, settings.faceMap, settings.line)) {
    vcaLog("RuleEngine: no memory for the maps of objects and faces\n");
  }
  m_worldState.setDetectorParameter(settings.detectorParameter);
  // C_EventVCA is the largest event that a frame queues.
  if (!m_eventQueue.allocate(kFrameEvents * C_RingQueue<C_Event>::recordSize(sizeof(C_EventVCA)))) {
    vcaLog("RuleEngine: no memory for the event queue\n");
  }
}

bool C_VCDRuleEngineWrapper::Create() {
  if (!m_manager) {
    auto manager = std::make_unique<C_VCDRuleEngineManager>(m_managerValue);
    if (!manager || !manager->create()) {
      vcaLog("RuleEngine: RuleEngineManager could not be created!\n");
      return false;
    }
    m_manager = std::move(manager);
  }
  if (!m_eventEngine) {
    auto eventEngine = std::make_unique<C_EventEngineWrapper_EE>(m_worldState, m_line);
    if (!eventEngine || !eventEngine->init()) {
      vcaLog("RuleEngine: eventEngine could not be created!\n");
      return false;
    }
    m_eventEngine = std::move(eventEngine);
  }
  m_worldState.setEventEngine(m_eventEngine.get());
  return true;
}

bool C_VCDRuleEngineWrapper::setConfiguration(std::span<uint8_t> blob) {
  if (!m_manager || !m_eventEngine || blob.size() < kConfigIdSize) return false;
  if (loadBigEndian<uint32_t>(blob.data()) == 0) storeBigEndian<uint32_t>(blob.data(), kRuleEngineAlgorithmId);
  // Now, because a failure writes over the blob.
  C_EventConfig announcement;
  announcement.m_configWord = loadBigEndian<uint32_t>(blob.data());
  // Rules that keep running also keep their digest and their tasks.
  if (m_manager->canStore(blob)) {
    m_configDigest = scriptDigest(blob);
    m_worldState.storeScript({});
    m_worldState.setRuleEngineSet();
  }
  const bool applied = m_manager->loadConfiguration(blob, m_worldState, m_ruleOutput);

  announcement.m_width = m_worldState.getFrameWidth();
  announcement.m_height = m_worldState.getFrameHeight();
  announcement.m_profileId = m_worldState.getProfileId();
  m_eventEngine->receive(announcement);
  return applied;
}

void C_VCDRuleEngineWrapper::processEvent(C_Event& event) {
  if (!m_frameEnd) {
    queueEvent(event);
  } else if (m_manager) {
    m_manager->processEvent(event);
  }
}

void C_VCDRuleEngineWrapper::reset() {
  m_ruleStateMask = 0;
  m_eventQueue.clear();
  if (m_manager) {
    m_manager->resetRules();
    m_manager->configTag().m_timestamp = 0;
  }
  m_worldState.reset();
  m_out.clear();
  m_sequence = 0;
}

void C_VCDRuleEngineWrapper::deleteRuleEngine() {
  if (m_manager) m_manager->deleteRuleEngine();
}

void C_VCDRuleEngineWrapper::setDetectorParameter(PTZ_TransformIfc* transform) {
  if (m_manager) m_manager->setDetectorParameter(transform);
}

void C_VCDRuleEngineWrapper::processPacket(C_VCDPacket* packet) {
  C_RTPPacket* rtp = safeDowncast<C_RTPPacket>(packet);
  if (rtp == nullptr || rtp->headerLength() > rtp->length()) return;
  if (m_enabled) removeStageTags(*rtp);
  m_currentTime = rtp->timestamp();
  m_frameEnd = rtp->marker();

  if (rtp->payloadLength() != 0) {
    rtp->addRef();
    m_out.append(*rtp);
    followFrameSize(*rtp);
    m_worldState.processPacket(rtp);
    if (!m_enabled) {
      if (m_frameEnd) flush();
      return;
    }
    noteInputTags(*rtp);
  }
  if (m_frameEnd) endFrame();
}

// A script's coordinates may be pixels, so it is compiled again for a new size.
void C_VCDRuleEngineWrapper::followFrameSize(C_RTPPacket& packet) {
  const C_VCDTagCursor tag(packet.payload());
  if (!tag.isValid() || tag.tagId() != VCD_FrameInfoTag || tag.layer() != 0 || tag.isContinuation()) return;
  C_VCDBitReader reader(tag.payload());
  VCDFrameInfo info;
  if (!decodeVCDFrameInfo(reader, info) || info.width == 0 || info.height == 0) return;
  const uint16_t width = m_worldState.getFrameWidth();
  const uint16_t height = m_worldState.getFrameHeight();
  if (info.width == width && info.height == height) return;

  vcaLog("WARNING: width (%u != %u) or height (%u != %u)\n ", width, info.width, height, info.height);
  m_worldState.setFrameSize(info.width, info.height);
  if (m_manager) m_manager->reapplyConfiguration();
}

// Without rules of its own, the stage reports the states that come with the stream.
void C_VCDRuleEngineWrapper::noteInputTags(C_RTPPacket& packet) {
  for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next()) {
    if (tag.tagId() == VCD_VCAConfigTag) m_configSeen = true;
    if (tag.layer() != 0) continue;
    if (tag.tagId() == VCD_FrameInfoTag) m_ruleStateMask = 0;
    if (tag.tagId() == VCD_EventStateTag && !isRuleEngineActive()) m_ruleStateMask |= eventStateBits(tag.payload());
  }
}

void C_VCDRuleEngineWrapper::endFrame() {
  if (isRuleEngineActive()) {
    runRules();
  } else {
    drainEvents();
  }
  if (m_eventEngine) {
    C_EventState state;
    state.m_stateMask = getAlarmMask();
    m_eventEngine->receive(state);
    m_eventEngine->processEvent(EventEngineCode::Deliver);
  }
  m_worldState.publishSnapshot();
  if (std::exchange(m_configSeen, false) && m_manager) appendConfiguration();
  m_out.merge(makeConfigHashTag(m_configDigest));
  flush();
}

void C_VCDRuleEngineWrapper::runRules() {
  if (m_worldState.isEventStateTagSeen() != kBitsTagLength) m_out.merge(makeBlankBitsTag(VCD_EventStateTag));
  if (m_worldState.isAlarmTagSeen() != kBitsTagLength) m_out.merge(makeBlankBitsTag(VCD_AlarmFlagsTag));

  // States and counters may depend on each other, and both on the events.
  m_manager->processStates();
  m_manager->processCounters();
  m_manager->processStates();
  drainEvents();
  if (m_worldState.hasCounters()) m_manager->processCounters();
  m_manager->processStates();
  m_ruleStateMask |= m_worldState.getActiveObjectStates() | m_worldState.getActiveSimpleStates();
  writeStateTags();
}

void C_VCDRuleEngineWrapper::drainEvents() {
  for (; !m_eventQueue.empty(); m_eventQueue.pop()) {
    if (m_manager) m_manager->processEvent(*m_eventQueue.front());
  }
}

void C_VCDRuleEngineWrapper::writeStateTags() {
  for (auto* object = m_worldState.firstObject(); object != nullptr; object = m_worldState.nextObject(*object)) {
    const uint32_t states = m_worldState.getObjectStatesMasked(*object);
    if (states != 0) m_out.merge(makeObjectStateTag(object->m_id, states));
  }
  m_worldState.counterFrameCheck();
  if (m_worldState.hasCounterChanges()) m_out.merge(makeCounterTag(m_worldState));
  if (m_line != 0 && m_worldState.isCounterReportDue()) m_eventEngine->processEvent(EventEngineCode::Counters);
  m_worldState.clearCounterChanges();
}

void C_VCDRuleEngineWrapper::appendConfiguration() {
  vcaLog("RuleEngine: Config appended\n");
  C_VCDTagPacket& tag = m_manager->configTag();
  if (!m_out.merge(tag)) return;
  const uint8_t* b = tag.payload().data();
  vcaLog("RE config (size %u): %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x\n", tag.payloadLength(), b[0], b[1],
         b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]);
  tag.m_timestamp = m_currentTime;
}

void C_VCDRuleEngineWrapper::queueEvent(C_Event& event) {
  if (m_eventQueue.push(event)) return;
  ++m_lostEvents;
  vcaLog("RuleEngine: no memory for the event queue, event %x of frame %u lost\n", event.eventId(), event.frameTime());
}

void C_VCDRuleEngineWrapper::onEngineEvent(C_Event& event) {
  const auto* vca = safeDowncast<C_EventVCA>(&event);
  if (vca != nullptr && event.isCounting()) m_worldState.stepCounters(event.instance());
  if (!event.isExternal()) return;

  const uint32_t rule = event.instance();
  if (event.eventType() == VCAEventType::Event && rule >= 1 && rule <= kMaxExternalId) {
    m_ruleStateMask |= 1U << (rule - 1);
    C_VCDObjectState* object = vca != nullptr ? m_worldState.getObject(vca->m_objectId) : nullptr;
    if (object != nullptr) m_worldState.setEventState(*object, rule, true);
  }
  if (vca != nullptr) {
    m_eventEngine->receive(event);
    m_out.merge(makeEventTag(*vca));
  } else if (const auto* system = safeDowncast<C_EventSystem>(&event)) {
    m_out.merge(makeEventTag(*system));
  }
}

void C_VCDRuleEngineWrapper::flush() {
  const std::span<C_RTPPacket* const> packets = m_out.takeAll();
  const bool active = isRuleEngineActive();
  for (size_t i = 0; i < packets.size(); ++i) {
    C_RTPPacket& packet = *packets[i];
    packet.setMarker(i + 1 == packets.size());
    if (active) {
      packet.setSequence(m_sequence++);
      m_rewriter.rewrite(packet, m_ruleStateMask, outgoingAlarmWord());
    }
    send(&packet);
  }
}

uint16_t C_VCDRuleEngineWrapper::outgoingAlarmWord() const {
  const uint16_t word = m_worldState.getAlarmWord();
  if (!isRuleEngineActive()) return word;
  const bool alarm = m_ruleStateMask != 0 || (word & kFireAlarms) != 0;
  return static_cast<uint16_t>((word & ~kAnalysisAlarm) | (alarm ? kAnalysisAlarm : 0));
}

uint32_t C_VCDRuleEngineWrapper::getAlarmMask() const {
  const uint32_t word = outgoingAlarmWord();
  uint32_t mask = m_ruleStateMask;
  for (uint32_t bit = 0; word >> bit != 0; ++bit) mask |= (word >> bit & 1) << (31 - bit);
  return mask;
}
