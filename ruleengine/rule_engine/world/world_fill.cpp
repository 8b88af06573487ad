/*
 * Lets a caller write a frame into the world state directly and then run the detectors on it.
 * applyFrameSize() begins the frame by clearing what the last one left, the getters for writing
 * and the object and face methods take the new data, and processFrame() evaluates it. Maps and
 * alarms written before applyFrameSize() are wiped by it, so the order matters. The packet path
 * begins its frames with applyFrameSize() too.
 */
#include <algorithm>
#include <utility>

#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/attributes/attribute_list.h"

void C_VCDWorldState::applyFrameSize() {
  m_alarmTagLength = m_eventStateTagLength = 0;
  m_filledAlarmWord.reset();
  clearObjectStateCounts();
  // The flag is set when the map is handed out for writing, so a map that nobody asked for is not
  // cleared again.
  if (std::exchange(m_data.flowPresent, false)) {
    m_data.flowMap.cells = {};
    m_data.flowMap.clearAlarms();
  }
  if (std::exchange(m_data.motionPresent, false)) m_data.motionMap.cells = {};
  m_data.fireAlarm = {};
  std::fill_n(m_data.audio.begin(), kStreamAudioTypes, VCDAudioAiAlarmEvent{});

  // The time is already that of the new frame, so this cannot be limited to the records that are current.
  for (const auto* records : {&m_data.objects, &m_data.faces}) {
    for (C_VCDObjectState& record : *records) record.m_objectStatesPrev = record.m_objectStates;
  }
  followFrameSize();
  fitDetectorsToFrame(m_detectorParameter);
}

// The size may have changed more than once since the last frame; only the last one counts.
void C_VCDWorldState::followFrameSize() {
  // Records at 176 x 144, with the size set to 352 x 288 and then to 704 x 576 before the next
  // frame, are rescaled once, from 176 x 144 to 704 x 576.
  const FrameResize resize = {m_recordsWidth, m_recordsHeight, m_data.width, m_data.height};
  // With a zero size the old record size is kept, so the next usable size is still scaled from the
  // right one.
  if (!resize.changes() || m_data.width == 0 || m_data.height == 0) return;
  if (m_recordsWidth != 0 && m_recordsHeight != 0) {
    // The detectors see the records where the camera saw them.
    rescaleParts(resize, m_detectorParameter);
    for (const auto* records : {&m_data.objects, &m_data.faces}) {
      for (C_VCDObjectState& record : *records) record.rescale(resize);
    }
  }
  m_recordsWidth = m_data.width;
  m_recordsHeight = m_data.height;
}

void C_VCDWorldState::processFrame() {
  if (m_filledAlarmWord) sendAlarmBitEvents(*m_filledAlarmWord);
  m_tracker.processFilledRecords();
  runFrameDetectors();
  m_tracker.ageObjects();
  runAttributeDetectors();
  m_tracker.ageFaces();
  // Without a filled word, every bit still set in the last word counts as cleared and gets its
  // event.
  if (!m_filledAlarmWord) sendAlarmBitEvents(0);
  m_previousTime = m_data.currentTime;
}

void C_VCDWorldState::setTime(uint32_t rtpTime, uint32_t syncRtpTime, Time64 time) {
  m_syncQueue.addSyncPoint({syncRtpTime, time.value});
  m_data.currentTime = rtpTime;
  tellEventEngine(EventEngineCode::UtcTimeStamp);
}

VCDMotionMap& C_VCDWorldState::getMotionMapForWrite() {
  m_data.motionPresent = true;
  return m_data.motionMap;
}

VCDBlockTrackingMapPolar& C_VCDWorldState::getFlowMapForWrite() {
  m_data.flowPresent = true;
  return m_data.flowMap;
}

VCDAudioAiAlarmEvent* C_VCDWorldState::getAudioRecordForWrite(uint32_t index) {
  return index < m_data.audio.size() ? &m_data.audio[index] : nullptr;
}

uint32_t& C_VCDWorldState::getAlarmWordForWrite() {
  // The first call in a frame creates the word as 0, and that alone marks it as filled. The
  // reference holds until applyFrameSize() resets the optional.
  return m_filledAlarmWord ? *m_filledAlarmWord : m_filledAlarmWord.emplace(0);
}

C_VCDObjectState* C_VCDWorldState::createObjectState(uint32_t id, const VCDRectangle& box, uint32_t time) {
  C_VCDObjectState* object = getObject(id);
  // An expired object does not pass its id on: the id is added afresh and Appeared is sent again.
  if (object && !m_tracker.removeIfExpired(*object, time, "createObjectState ")) {
    object->setBox(box);
    return object;
  }
  object = m_tracker.addObject(id);
  if (!object) return nullptr;
  // The box has to be set before the event, which copies it from the object.
  object->setBox(box);
  m_data.sendObjectEvent(time, makeEventId(VCAEventType::Appeared), *object);
  return object;
}

C_VCDObjectState* C_VCDWorldState::newObject(uint32_t id) {
  C_VCDObjectState* object = m_tracker.addObject(id);
  // No box is known yet, so the event carries the default kFullPicture.
  if (object) m_data.sendEvent(m_data.currentTime, makeEventId(VCAEventType::Appeared), id);
  return object;
}

C_VCDObjectState* C_VCDWorldState::newFace(uint32_t id) {
  C_VCDObjectState* face = m_tracker.addFace(id);
  if (face) m_data.sendEvent(m_data.currentTime, makeEventId(VCAEventType::FaceAppeared), id);
  return face;
}

C_VCDObjectState* C_VCDWorldState::findOrCreateFace(uint32_t id) {
  C_VCDObjectState* face = getFace(id);
  return face ? face : newFace(id);
}

void C_VCDWorldState::updateObjectDetectors(uint32_t id) {
  if (C_VCDObjectState* object = getObject(id)) runObjectDetectors(*object);
}

void C_VCDWorldState::setObjectAttributes(uint32_t frameTime, const C_VCDAttributeList& list) {
  storeAttributes(list, frameTime);
}

void C_VCDWorldState::sendVcaEvent(uint32_t time, uint32_t eventId, uint32_t objectId, uint32_t subId,
                                   const VCDRectangle& box, uint8_t videoSource, uint32_t objectClass) {
  m_data.sendEvent(time, eventId, objectId, subId, box, videoSource, objectClass);
}
