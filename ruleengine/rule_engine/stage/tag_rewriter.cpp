#include "ruleengine/rule_engine/stage/tag_rewriter.h"

#include <algorithm>
#include <array>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/maps/map_payloads.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "ruleengine/vcd/stream/payloads/events.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"
#include "ruleengine/vcd/vocabulary/vcd_tag.h"

namespace {

constexpr uint32_t kObjectFlagsOffset = 4;  // behind the id
constexpr uint32_t kAudioTypeOffset = 8;
constexpr uint32_t kAudioFlagsOffset = 12;
constexpr uint8_t kFirstBit = 0x80;

void setBits(uint8_t& byte, uint8_t bits, bool on) { byte = static_cast<uint8_t>(on ? byte | bits : byte & ~bits); }

bool holdsAudioFlags(const C_VCDTagCursor& tag) { return !tag.isContinuation() && tag.length() > kAudioFlagsOffset; }

// A tag of another length makes way for the one that the stage has added.
void replaceBits(C_VCDTagCursor& tag, uint32_t bits) {
  if (tag.length() != kBitsTagLength) {
    tag.setTagId(VCD_IgnoreTag);
    return;
  }
  C_VCDBitWriter writer(tag.payload());
  encodeVCDAlarmFlags(writer, bits);
}

}  // namespace

void C_VCDTagRewriter::rewrite(C_RTPPacket& packet, uint32_t ruleStates, uint16_t alarmWord) {
  for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next()) {
    switch (tag.tagId()) {
      case VCD_ObjectPropTag:
        if (uint8_t* flags = findObjectFlags(tag)) markObject(*flags);
        break;
      case VCD_AudioAiAlarmEventTag: markAudioAlarm(tag); break;
      case VCD_EventStateTag: replaceBits(tag, ruleStates); break;
      case VCD_AlarmFlagsTag: replaceBits(tag, alarmWord); break;
      case VCD_BlockTrackingMapPolarTag: markFlowMap(tag); break;
      default: break;
    }
  }
}

void C_VCDTagRewriter::clearAlarmBits(C_RTPPacket& packet) {
  for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next()) {
    switch (tag.tagId()) {
      case VCD_ObjectPropTag:
        if (uint8_t* flags = findObjectFlags(tag)) setBits(*flags, VCDObjectFlag::Alarm, false);
        break;
      case VCD_AudioAiAlarmEventTag:
        if (holdsAudioFlags(tag)) setBits(tag.payload()[kAudioFlagsOffset], kFirstBit, false);
        break;
      case VCD_ConfigInfoTag:
        if (tag.length() != 0) m_profileId = tag.payload()[0];
        break;
      case VCD_AlarmFlagsTag:
        if (tag.length() == kBitsTagLength && m_profileId == 0) setBits(tag.payload()[0], kFirstBit, false);
        break;
      default: break;
    }
  }
}

// Null unless this chunk holds the record's flags; m_objectId is complete then.
uint8_t* C_VCDTagRewriter::findObjectFlags(const C_VCDTagCursor& tag) {
  if (!tag.isContinuation()) m_objectBytesSeen = 0;
  for (uint8_t& byte : tag.payload()) {
    if (m_objectBytesSeen > kObjectFlagsOffset) break;
    if (m_objectBytesSeen++ == kObjectFlagsOffset) return &byte;
    m_objectId = m_objectId << 8 | byte;
  }
  return nullptr;
}

void C_VCDTagRewriter::markObject(uint8_t& flags) {
  setBits(flags, VCDObjectFlag::Alarm | VCDObjectFlag::PostAlarm, false);
  C_VCDObjectState* object = m_world.getObject(m_objectId);
  if (object == nullptr) return;
  const uint32_t alarmStates = m_world.getObjectStateMask();
  if ((object->m_objectStates & alarmStates) != 0 || object->m_eventStates != 0) flags |= VCDObjectFlag::Alarm;
  if ((object->m_objectStatesSeen & alarmStates) != 0 || object->m_eventStatesSeen != 0) {
    flags |= VCDObjectFlag::PostAlarm;
  }
  object->m_eventStates = 0;
}

void C_VCDTagRewriter::markAudioAlarm(const C_VCDTagCursor& tag) {
  if (!holdsAudioFlags(tag)) return;
  // No sound detector judges type 0.
  const uint8_t type = tag.payload()[kAudioTypeOffset];
  if (type == 0 || type >= kStreamAudioTypes) return;
  setBits(tag.payload()[kAudioFlagsOffset], kFirstBit, m_world.getAudioAlarmState(type));
}

void C_VCDTagRewriter::markFlowMap(const C_VCDTagCursor& tag) {
  if (tag.isContinuation() || tag.moreFollows()) return;
  // Written aside, so that a map that does not fit leaves the camera's intact.
  std::array<uint8_t, VCDTagHeader::kMaxLength> encoded{};
  C_VCDBitWriter writer(encoded.data(), tag.length());
  if (!encodeVCDBlockTrackingMapPolar(writer, m_world.getFlowMap())) {
    vcaLog("RuleEngineWrapper: Failed to encode flow map\n");
    return;
  }
  std::ranges::copy(writer.written(), tag.payload().begin());
}
