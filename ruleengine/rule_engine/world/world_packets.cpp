/*
 * Takes RTP packets apart and feeds their tags into the world state. processPacket() moves the
 * clock when the timestamp changes, hands each tag to processTag() and, on the marker, lets
 * endFrame() run the detectors and age the records. Frame info clears the maps and alarms of the
 * previous frame through applyFrameSize(), so it has to come before the tags that fill them. The
 * counts in m_frameCounts run across the packets of a frame and start again at its end.
 */
#include <algorithm>
#include <utility>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/scene/cell_labelling.h"
#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/packet/rtp_packet.h"

namespace {

// The upper 16 bits of the config word are the family: 0x000B0012 gives 0x000B0000, which
// isDenseFlow() accepts.
constexpr uint32_t kFamilyMask = 0xFFFF0000;
constexpr uint32_t kDenseFlowFamily = 0x000B0000;

using Decoder = C_VCDLayerDecoder_RTP_Base;

// A getter may leave its record half written, so it works on a copy.
template <class Record>
void readTag(const Decoder& decoder, bool (Decoder::*get)(Record&) const, Record& record,
             const char* complaint = nullptr) {
  // The copy starts from the present record, so fields that the getter does not set keep their
  // values.
  Record read = record;
  if ((decoder.*get)(read)) {
    record = read;
  } else if (complaint) {
    vcaLogString(complaint);
  }
}

// The limit itself is still allowed. Objects are counted before the check, so the 499th is read
// and the 500th is skipped.
bool withinLimit(uint32_t count, uint32_t limit, const char* records) {
  if (count > limit) vcaLog("VCDWorldState: Too many %s skipping\n", records);
  return count <= limit;
}

}  // namespace

void C_VCDWorldState::processPacket(C_VCDPacket* packet) {
  ++m_frameCounts.packets;
  const C_RTPPacket* rtp = safeDowncast<C_RTPPacket>(packet);
  if (!rtp) return;

  // A frame may span several packets with one timestamp. Only the first of them moves the previous
  // time, so the gap between frames stays the same for the rest. The clock is already the new one
  // when the counters and the event engine hear of it.
  if (const uint32_t time = rtp->timestamp(); time != m_data.currentTime) {
    m_previousTime = std::exchange(m_data.currentTime, time);
    counterNewTime(time);
    tellEventEngine(EventEngineCode::NewTime);
  }
  for (m_decoder.decode(rtp->bytes()); m_decoder.hasTag(); m_decoder.nextTag()) processTag();
  if (rtp->marker()) endFrame();
}

void C_VCDWorldState::processTag() {
  const bool baseLayer = m_decoder.getLayer() == 0;
  const std::span<uint8_t> payload = m_decoder.getPayload();
  // Unsigned subtraction survives the wrap of the RTP clock: from 0xFFFFF000 to 0x00000E10 the gap
  // is 4096 + 3600 = 7696 ticks.
  const uint32_t frameGap = m_data.currentTime - m_previousTime;
  switch (m_decoder.getTag()) {
    case VCD_FrameInfoTag:
      if (baseLayer) processFrameInfo();
      break;
    case VCD_AlarmFlagsTag:
      if (baseLayer) processAlarmFlags();
      break;
    case VCD_MotionMapTag:
      if (baseLayer) readTag(m_decoder, &Decoder::getMotionMap, getMotionMapForWrite());
      break;
    case VCD_ObjectPropTag:
      if (withinLimit(++m_frameCounts.objects, kMaxObjectsPerFrame, "objects")) m_tracker.readObject(payload, frameGap);
      break;
    case VCD_ObjectExtensionTag:
      // An extension is not counted itself. It is checked against the objects so far, so those
      // that follow a skipped object are skipped as well.
      if (withinLimit(m_frameCounts.objects, kMaxObjectsPerFrame, "objects")) m_tracker.readExtension(payload);
      break;
    case VCD_FaceObjectPropertiesTag:
      if (withinLimit(++m_frameCounts.faces, kMaxFacesPerFrame, "faces")) m_tracker.readFace(payload, frameGap);
      break;
    case VCD_SyncInfoTag:
      // The tag brings only a pair of RTP and absolute time; the current time is handed back
      // unchanged.
      if (VCDSyncPoint point; m_decoder.getSyncInfo(point)) setTime(m_data.currentTime, point.rtpTime, {point.time});
      break;
    case VCD_BlockTrackingMapPolarTag:
      return readTag(m_decoder, &Decoder::getBlockTrackingMapPolar, getFlowMapForWrite());
    case VCD_CrowdDensityTag: return readTag(m_decoder, &Decoder::getCrowdDensity, m_data.crowd);
    case VCD_DomeInfoTag:
      return readTag(m_decoder, &Decoder::getDomeInfo, m_data.dome, "Cannot decode dome info tag\n");
    case VCD_FlameDetectionInfoTag2:
      return readTag(m_decoder, &Decoder::getFlameDetectionInfo, m_data.flame,
                     "Cannot decode VCD_FlameDetectionInfoTag2\n");
    case VCD_SmokeDetectionInfoTag2:
      return readTag(m_decoder, &Decoder::getSmokeDetectionInfo, m_data.smoke,
                     "Cannot decode VCD_SmokeDetectionInfoTag2\n");
    case VCD_FireAlarmTag:
      return readTag(m_decoder, &Decoder::getFireAlarm, m_data.fireAlarm, "Cannot decode FireAlarmFlags\n");
    case VCD_EventStateTag: m_eventStateTagLength = m_decoder.getLength(); break;
    case VCD_DeletedObjectListTag: return m_tracker.readDeletedObjects(payload);
    case VCD_DeletedFaceListTag: return m_tracker.readDeletedFaces(payload);
    case VCD_AudioAiAlarmEventTag: return processAudioAlarm();
    case VCD_AttributeListTag: return processAttributes();
    case VCD_ConfigInfoTag: return processConfigInfo();
    case VCD_VCAConfigTag: return processConfigWord();
    default: break;
  }
}

void C_VCDWorldState::processFrameInfo() {
  // Cleared first, so that afterwards it is true only if setFrameSize() ran for this frame info.
  m_data.resized = false;
  VCDFrameInfo info;
  const bool hasSize = m_decoder.getFrameInfo(info) && info.width != 0 && info.height != 0;
  // A changed detector parameter takes this branch even at the same size.
  if (hasSize && (info.width != m_data.width || info.height != m_data.height || m_detectorParameterChanged)) {
    vcaLog("Reconfigure: %u x %u -> %u x %u\n ", m_data.width, m_data.height, info.width, info.height);
    setFrameSize(info.width, info.height);
  } else if (hasSize) {
    // A first frame of the size assumed until then changes nothing, but the camera is set up in its pixels.
    m_data.camera.setFrameSize(info.width, info.height);
  }
  // Runs even when the size is missing or zero, because it also clears the data of the previous
  // frame.
  applyFrameSize();
}

void C_VCDWorldState::processAlarmFlags() {
  // endFrame() takes a length of 0 as a frame without alarm flags, so the length is kept even if
  // the flags cannot be decoded.
  m_alarmTagLength = m_decoder.getLength();
  if (uint32_t alarmWord = 0; m_decoder.getAlarmFlags(alarmWord)) sendAlarmBitEvents(alarmWord);
}

void C_VCDWorldState::processConfigInfo() {
  VCDConfigInfo info;
  // An id that is already known ends here, so the event engine hears of a profile once per change
  // and not with every tag.
  if (!m_decoder.getConfigInfo(info) || info.id == m_profileId) return;
  m_profileId = info.id;
  tellEventEngine(EventEngineCode::NewConfiguration);
  vcaLog("m_neruxConfigProfileId %d \n", m_profileId);
}

void C_VCDWorldState::processConfigWord() {
  const std::span<const uint8_t> payload = m_decoder.getPayload();
  // A payload shorter than four bytes gives word 0 and with it family 0. Unlike the profile id,
  // the word is passed on with every tag, changed or not.
  m_configWord = payload.size() >= sizeof m_configWord ? loadBigEndian<uint32_t>(payload.data()) : 0;
  m_configFamily = m_configWord & kFamilyMask;
  if (m_eventEngine) {
    C_EventConfig event;
    event.m_configWord = m_configWord;
    event.m_width = m_data.width;
    event.m_height = m_data.height;
    event.m_profileId = m_profileId;
    m_eventEngine->receive(event);
  }
  vcaLog("WS::neruxConfig: %08x \n", m_configWord);
}

bool C_VCDWorldState::isDenseFlow() const { return m_configFamily == kDenseFlowFamily; }

void C_VCDWorldState::processAudioAlarm() {
  VCDAudioAiAlarmEvent alarm;
  if (!m_decoder.getAudioAiAlarmEvent(alarm)) {
    vcaLogString("Cannot decode audio ai tag\n");
  } else if (alarm.type >= kStreamAudioTypes) {
    vcaLog("Unknown audio alarm type %d\n", alarm.type);
  } else {
    // The type is the index of the record, which is why it is checked above.
    m_data.audio[alarm.type] = alarm;
  }
}

void C_VCDWorldState::processAttributes() {
  if (C_VCDAttributeList list; m_decoder.getAttributes(list)) {
    storeAttributes(std::move(list), m_data.currentTime);
  } else {
    vcaLogString("VCDWorldState: Cannot decode attributes\n");
  }
}

void C_VCDWorldState::endFrame() {
  // Taking the counts and zeroing them in one step lets the limits start afresh with the next
  // packet; the maxima are kept for printStatus().
  const FrameCounts counts = std::exchange(m_frameCounts, {});
  m_maxCounts = {std::max(m_maxCounts.packets, counts.packets), std::max(m_maxCounts.objects, counts.objects),
                 std::max(m_maxCounts.faces, counts.faces)};

  // With rules of our own, the alarm cells are those of our flow detectors rather than the camera's.
  if (m_configured && m_data.flowPresent) m_data.flowMap.clearAlarms();
  // Has to follow the clearing above, which would otherwise wipe the alarm cells that the
  // detectors set.
  runFrameDetectors();
  if (m_alarmTagLength == 0) sendAlarmBitEvents(0);
  runAttributeDetectors();
  m_tracker.ageObjects();
  m_tracker.ageFaces();
  largestCellCluster(m_data.motionMap);  // for the labels that it leaves in the map
}

void C_VCDWorldState::sendAlarmBitEvents(uint32_t alarmWord) {
  const auto word = static_cast<uint16_t>(alarmWord);
  // Events go out for changed bits only. From 0x0005 to 0x0006 the difference is 0x0003, so bits 1
  // and 2 are reported, while bit 3, set in both, is not. The new word is stored before the first
  // event is sent, so a receiver that asks getAlarmWord() sees whether the bit rose or fell. Bits
  // above the lowest 16 are dropped.
  uint32_t changed = word ^ std::exchange(m_data.alarmWord, word);
  for (uint32_t number = 1; changed != 0; ++number, changed >>= 1) {
    if (changed & 1) m_data.sendEvent(m_data.currentTime, makeEventId(VCAEventType::AlarmBit, number));
  }
}
