#include "ruleengine/rule_engine/stage/stage_tags.h"

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/world/counters.h"
#include "ruleengine/vcd/packet/tag_cursor.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "ruleengine/vcd/stream/payloads/events.h"

namespace {

bool isStageTag(uint16_t id) {
  return id == VCD_SystemEventTag || id == VCD_StdEvent1Tag || id == VCD_ObjectStateTag || id == VCD_CounterTag ||
         id == VCD_ConfigHashTag || id == VCD_OperatorConfigTag;
}

template <class TagPacket = C_VCDTagPacket128, class WritePayload>
TagPacket makeTag(VCDTag id, uint32_t timestamp, WritePayload writePayload) {
  TagPacket tag;
  C_VCDBitWriter payload(tag.tagBuffer() + VCDTagHeader::kSize, tag.capacity() - VCDTagHeader::kSize);
  writePayload(payload);
  const VCDTagHeader header = {.id = id, .length = static_cast<uint16_t>(payload.bytesUsed())};
  storeBigEndian<uint32_t>(tag.tagBuffer(), header.toWord());
  tag.m_size = VCDTagHeader::kSize + header.length;
  tag.m_timestamp = timestamp;
  return tag;
}

}  // namespace

void removeStageTags(C_RTPPacket& packet) {
  const uint8_t* end = packet.payload().data();
  for (C_VCDTagCursor tag(packet.payload()); tag.isValid(); tag.next()) {
    if (isStageTag(tag.tagId())) {
      tag.setTagId(VCD_IgnoreTag);
    } else {
      end = tag.position() + tag.bytes().size();
    }
  }
  const std::span<const uint8_t> kept = packet.bytes().first(end - packet.data());
  if (kept.size() != packet.length()) packet.setData(kept);
}

C_VCDTagPacket128 makeBlankBitsTag(VCDTag id) {
  return makeTag(id, 0, [](C_VCDBitWriter& writer) { writer.putU16(0); });
}

C_VCDTagPacket128 makeEventTag(const C_EventVCA& event) {
  return makeTag(VCD_StdEvent1Tag, event.m_frameTime, [&](C_VCDBitWriter& writer) {
    encodeVCDStdEvent1(writer, {event.m_eventTime, event.m_eventId, event.m_objectId});
  });
}

C_VCDTagPacket128 makeEventTag(const C_EventSystem& event) {
  return makeTag(VCD_SystemEventTag, event.m_frameTime, [&](C_VCDBitWriter& writer) {
    encodeVCDSystemEvent(writer, {event.m_eventTime, event.m_eventId, event.m_value});
  });
}

C_VCDTagPacket128 makeObjectStateTag(uint32_t objectId, uint32_t states) {
  return makeTag(VCD_ObjectStateTag, 0, [&](C_VCDBitWriter& writer) {
    encodeVCDObjectState(writer, {objectId, static_cast<uint16_t>(states)});
  });
}

C_VCDTagPacket256 makeCounterTag(const C_VCDCounterBlock& counters) {
  return makeTag<C_VCDTagPacket256>(VCD_CounterTag, 0, [&](C_VCDBitWriter& writer) {
    writer.putU8(static_cast<uint8_t>(counters.reportedCounterCount()));
    for (uint32_t i = 0; i < counters.reportedCounterCount(); ++i) {
      const VCDCounter& counter = counters.reportedCounter(i);
      writer.putU8(static_cast<uint8_t>(counter.m_number));
      writer.putU32(counter.value());
    }
  });
}

C_VCDTagPacket128 makeConfigHashTag(const MD5Digest& digest) {
  return makeTag(VCD_ConfigHashTag, 0, [&](C_VCDBitWriter& writer) {
    writer.putU8(0);
    writer.putData(digest);
  });
}
