#include "ruleengine/vcd/dump/text/tag_text.h"

#include <algorithm>
#include <bit>

#include "ruleengine/base/smart_string.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/config_text.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/dump/text/map_text.h"
#include "ruleengine/vcd/dump/text/object_text.h"
#include "ruleengine/vcd/dump/text/property_text.h"
#include "ruleengine/vcd/dump/text/trajectory_text.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/stream/object_decoder.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

using DumpOption::TagContent;

void printNotAnalyzed(C_VCDDumpPrinter& out, uint16_t tag) {
  if (!out.test(DumpOption::TagBytes)) return;
  if (const auto name = layerTagNameTable.find(tag)) {
    out.print("  {} not analyzed\n", *name);
  } else {
    out.print("  Tag {} not analyzed\n", hexText(tag));
  }
}

void printLayerInfo(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDLayerTimes times;
  if (!out.shows(TagContent, tag.getLayerTimes(times), "VCD_LayerInfoTag ")) return;
  // With their halves exchanged, the times read as they travel.
  out.print(" packetCounter: {} startTime: {} endTime: {}\n", times.packetCounter,
            hexText(std::rotl(times.startTime, 32)), hexText(std::rotl(times.endTime, 32)));
}

void printFrameInfo(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  if (VCDFrameInfo info; out.shows(TagContent, tag.getFrameInfo(info), "VCD_FrameInfoTag ")) {
    out.print(" {}x{} skip: {}\n", info.width, info.height, info.skip);
  }
  VCDDumpFrame& frame = out.frame();
  // The sync information that closes a frame may come on layer 1.
  if (tag.getLayer() == 0 && out.layerSelected(1)) {
    if (frame.isOpen && out.test(DumpOption::Errors)) out.print("Error: Frame not closed!\n");
    frame.isOpen = frame.isAnnounced = true;
  }
  frame.objectCount = frame.motionPerMille = 0;
}

void closeFrame(C_VCDDumpPrinter& out, uint8_t layer) {
  VCDDumpFrame& frame = out.frame();
  if (!frame.isOpen && layer <= 1 && out.layerSelected(0) && out.layerSelected(1) && out.test(DumpOption::Errors)) {
    out.print("Error: Frame not opened!\n");
  }
  frame.isOpen = false;
  if (layer == 0) frame.isAnnounced = false;
}

void printSyncInfo(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  closeFrame(out, tag.getLayer());
  VCDSyncPoint point;
  if (tag.getSyncInfo(point)) {
    out.recordSyncPoint(point);
  } else {
    point = {};
    if (out.test(DumpOption::Errors)) out.print("Error: Incorrect Tag VCD_SyncInfoTag \n");
  }
  if (!out.test(TagContent)) return;
  out.print("  rtpTime: {} utcTime:  {}  ", point.rtpTime, hexText(point.time));
  if (out.test(DumpOption::ContentTimes)) {
    const uint64_t packetTime = point.toAbsoluteTime(out.timestamp());
    out.print("{} UTC\n  {} ->timestamp: {} UTC", timeText(point.time), hexText(packetTime), timeText(packetTime));
  }
  out.print("\n");
}

void printStreamId(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDDumpFrame& frame = out.frame();
  if (tag.getLayer() == 0) frame.isAnnounced = true;
  if (out.shows(TagContent, tag.getGocStreamId(frame.streamId), "VCD_GOCStreamIdTag ")) {
    out.print(" stream id: {}\n", frame.streamId);
  }
}

void printDomeInfo(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  if (VCDDomeInfo info; out.checkDecoded(tag.getDomeInfo(info), "VCD_DomeInfoTag")) {
    out.print("pan:{} tilt:{} zoom:{}\n", info.pan, info.tilt, info.zoom);
  }
}

void printObject(C_VCDDumpPrinter& out, C_VCDLayerDecoder& tag) {
  C_VCDObjectDecoder object;
  dumpObject(out, object, tag, /*isExtension=*/false);
}

void printObjectExtension(C_VCDDumpPrinter& out, C_VCDLayerDecoder& tag) {
  // Read here, behind the object id, because a record can be walked only once.
  C_VCDBitReader header = tag.getPayloadReader();
  const uint8_t subObjectId = header.skipBytes(sizeof(uint32_t)) ? header.takeU8() : 0;
  if (out.test(TagContent)) out.print("  SubObjectId: {}\n", subObjectId);
  C_VCDObjectExtensionDecoder object;
  dumpObject(out, object, tag, /*isExtension=*/true);
}

void printDeletedObjects(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  if (!out.test(TagContent)) return;
  out.print(" Delete OIds:");
  for (uint32_t id = 0; payload.readU32(id);) out.print(" {}", id);
  out.print("\n");
}

void printAlarmFlags(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  if (uint32_t flags = 0; out.shows(TagContent, tag.getAlarmFlags(flags), "VCD_AlarmFlagsTag ")) {
    out.print("  bitmask: {}\n", hexText(flags));
  }
}

void printEventState(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  uint32_t bits = 0;
  if (!out.shows(TagContent, tag.getEventState(bits), "VCD_EventStateTag ") || bits == 0) return;
  out.print("   Alarm triggered:");
  // Dumps have always numbered these from the top bit down.
  for (uint32_t number = 1; number <= 32; ++number) {
    if (bits >> (32 - number) & 1) out.print(" {}", number);
  }
  out.print("\n");
}

void printObjectState(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDObjectState state;
  if (!out.shows(TagContent, tag.getObjectState(state), "VCD_ObjectStateTag")) return;
  out.print("  oid:{} triggers task(s): ", state.objectId);
  for (uint32_t task = 1; task <= 16; ++task) {
    if (state.taskMask >> (task - 1) & 1) out.print(" {}", task);
  }
  out.print("\n");
}

void printAlarmChanges(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDAlarmChanges changes;
  if (!out.shows(TagContent, tag.getAlarmChanges(changes), "VCD_AlarmChangesTag ")) return;
  uint32_t mask = 0;
  for (const VCDAlarmChanges::Entry& change : std::span(changes.entries).first(changes.count)) {
    mask ^= 1U << change.alarmIndex % 32;
    out.print(" {} alarm mask {}\n", out.stampText(change.time), hexText(mask));
  }
}

void printStdEvent1(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDStdEvent1 event;
  if (!out.shows(TagContent, tag.getStdEvent1(event), "VCD_StdEvent1Tag ")) return;
  out.print("  {} Event id:{} (Task id:{}), oid:{}\n", out.stampText(event.time), hexText(event.eventId),
            static_cast<uint16_t>(event.eventId), event.objectId);
}

void printAlarmEvent(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDAlarmEvent event;
  if (!out.shows(TagContent, tag.getAlarmEvent(event), "VCD_AlarmEventTag ")) return;
  out.print("  {} id:{} {}", out.stampText(event.time), event.id, C_SmartString::fromUtf16(event.name.data()).view());
  if (event.isState) {
    out.print(" State {}", event.state ? "True" : "False");
  } else {
    out.print(" Event");
  }
  if (event.deleted) out.print(" deleted");
  if (event.changeCount != 0) out.print(" changes {}", event.changeCount);
  if (event.hasMoreInfo) out.print(" more info available");
  out.print("\n");
}

void printAlarmEventExt(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDAlarmEventExt event;
  if (!out.shows(TagContent, tag.getAlarmEventExt(event), "VCD_AlarmEventExtTag ")) return;
  out.print(" id: {} length: {} {}: {}\n", event.id, event.length, event.changed ? "changed" : "text", event.text());
}

void printCounters(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDCounters counters;
  if (!out.shows(TagContent, tag.getCounter(counters), "VCD_CounterTag")) return;
  for (const VCDCounters::Entry& counter : std::span(counters.entries).first(counters.count)) {
    out.print(" Counter: {}: {}\n", counter.id, counter.value);
  }
}

// Nothing unless one of the first `telling` bytes is set.
std::string digestText(const VCDConfigInfo& info, size_t telling) {
  const VCDConfigDigest digest = info.digest.value_or(VCDConfigDigest());
  const bool isSet = std::ranges::any_of(std::span(digest).first(telling), [](uint8_t byte) { return byte != 0; });
  return isSet ? " : " + hexBytes(digest) : "";
}

void printConfigInfo(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  if (VCDConfigInfo info; !tag.getConfigInfo(info)) {
    out.print("Incorrect Tag VCD_ConfigInfoTag \n");
  } else if (out.test(TagContent)) {
    out.print("  Id:{}{}\n", info.id, digestText(info, sizeof(VCDConfigDigest)));
  }
}

void printConfigHash(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDConfigInfo info;
  if (!out.shows(TagContent, tag.getConfigDigest(info), "VCD_ConfigHashTag ")) return;
  out.print("  Id: {}{}\n", info.id == 0 ? "RuleEngineScript" : "Other", digestText(info, sizeof(VCDConfigDigest) / 2));
}

void printConfigName(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  std::array<char16_t, 17> name{};
  if (!out.shows(TagContent, tag.getConfigName(name), "VCD_ConfigNameTag")) return;
  out.print("  ConfigName: \"{}\"\n", C_SmartString::fromUtf16(name.data()).view());
}

void printBoxes(C_VCDDumpPrinter& out, const VCDBoxList& boxes, std::string_view kind, std::string_view whenEmpty) {
  if (boxes.empty()) {
    out.print("\t{}", whenEmpty);
  } else {
    out.print("\t{} {} boxes: {{", boxes.size(), kind);
  }
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    out.print("{}{{{}, {}, {}, {}}}", i == 0 ? "" : ", ", boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2);
  }
  out.print("}}\n");
}

void printFireAreas(C_VCDDumpPrinter& out, const C_VCDFireDetectionInfo& info, std::string_view withoutAlarm) {
  printBoxes(out, info.alarmBoxes, "bounding", withoutAlarm);
  printBoxes(out, info.candidateBoxes, "candidate", "no candidate areas {");
}

void printFlames(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  C_VCDFireDetectionInfo info;
  if (!out.shows(TagContent, tag.getFlameDetectionInfo(info), "VCD_FlameDetectionInfoTag2")) return;
  printFireAreas(out, info, "no alarm areas {");
}

void printSmoke(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  C_VCDFireDetectionInfo info;
  if (!out.shows(TagContent, tag.getSmokeDetectionInfo(info), "VCD_SmokeDetectionInfoTag2")) return;
  printFireAreas(out, info, "no alarm areas");
}

void printFireAlarm(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDFireAlarm alarm;
  if (!out.shows(TagContent, tag.getFireAlarm(alarm), "VCD_FireAlarmTag")) return;
  out.print("\t{}{}{}{}\n", alarm.fire ? "FireAlarm " : "", alarm.smoke ? "SmokeAlarm " : "",
            alarm.illuminationOutOfRange ? "IlluminationOutOfRange " : "",
            alarm.detectorTrouble ? "TroubleOfFireDetector " : "");
}

void printAttributes(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  C_VCDAttributeList list;
  if (!out.shows(TagContent, tag.getAttributes(list), "VCD_AttributeListTag")) return;
  if (out.test(DumpOption::ContentTimes)) out.print("  {}", out.utcText(list.m_timestamp));
  out.printAttributes(list);
}

void printProcessedAttributes(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  C_VCDProcessedAttributes record;
  if (!decodeVCDAttributes(payload, record)) return;
  if (out.test(DumpOption::ContentTimes)) {
    out.print("  {} pts:{} {}", out.utcText(record.m_value), record.m_value, out.utcText(record.m_list.m_timestamp));
  }
  out.printAttributes(record.m_list);
}

void printContainer(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& tag) {
  VCDMetadataContainer container;
  if (!out.shows(TagContent, tag.getMetadataContainer(container), "VCD_CompressedMetadataContainer ")) return;
  C_VCDBitReader content(container.content);
  for (VCDTagHeader inner; readVCDTagHeader(content, inner);) {
    const C_VCDBitReader payload(content.takeBytes(std::min<uint32_t>(inner.length, content.bytesLeft())));
    if (inner.id == VCD_ProcessedAttributesTag) {
      printProcessedAttributes(out, payload);
    } else {
      printNotAnalyzed(out, inner.id);
    }
  }
}

}  // namespace

void dumpTagContent(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder) {
  if (isConfigurationTag(decoder.getTag())) return dumpConfiguration(out, decoder.getPayloadReader());
  switch (decoder.getTag()) {
    case VCD_LayerInfoTag: return printLayerInfo(out, decoder);
    case VCD_FrameInfoTag: return printFrameInfo(out, decoder);
    case VCD_SyncInfoTag: return printSyncInfo(out, decoder);
    case VCD_GOCStreamIdTag: return printStreamId(out, decoder);
    case VCD_DomeInfoTag: return printDomeInfo(out, decoder);

    case VCD_ObjectPropTag: return printObject(out, decoder);
    case VCD_ObjectExtensionTag: return printObjectExtension(out, decoder);
    case VCD_DeletedObjectListTag: return printDeletedObjects(out, decoder.getPayloadReader());
    case VCD_TrajectoryTag:
    case VCD_TrajectoryTag2: return dumpTrajectory(out, decoder);
    case VCD_PropertyHistoryTag: return dumpPropertyHistory(out, decoder.getPayload());
    case VCD_CompressedPropertyHistoryTag: return dumpCompressedPropertyHistory(out, decoder.getPayload());
    case VCD_AttributeListTag: return printAttributes(out, decoder);

    case VCD_MotionMapTag: return dumpMotionMap(out, decoder.getPayloadReader());
    case VCD_BlockTrackingMapPolarTag: return dumpPolarMap(out, decoder.getPayloadReader());
    case VCD_CompressedMotionMapTag: return dumpCompressedMotionMaps(out, decoder.getPayloadReader());
    case VCD_CompressedBlockTrackingMapPolarTag: return dumpCompressedPolarMaps(out, decoder.getPayloadReader());

    case VCD_AlarmFlagsTag: return printAlarmFlags(out, decoder);
    case VCD_EventStateTag: return printEventState(out, decoder);
    case VCD_ObjectStateTag: return printObjectState(out, decoder);
    case VCD_AlarmChangesTag: return printAlarmChanges(out, decoder);
    case VCD_StdEvent1Tag: return printStdEvent1(out, decoder);
    case VCD_AlarmEventTag: return printAlarmEvent(out, decoder);
    case VCD_AlarmEventExtTag: return printAlarmEventExt(out, decoder);
    case VCD_CounterTag: return printCounters(out, decoder);

    case VCD_FlameDetectionInfoTag2: return printFlames(out, decoder);
    case VCD_SmokeDetectionInfoTag2: return printSmoke(out, decoder);
    case VCD_FireAlarmTag: return printFireAlarm(out, decoder);

    case VCD_ConfigInfoTag: return printConfigInfo(out, decoder);
    case VCD_ConfigHashTag: return printConfigHash(out, decoder);
    case VCD_ConfigNameTag: return printConfigName(out, decoder);

    case VCD_CompressedMetadataContainerTag: return printContainer(out, decoder);
    case VCD_TransparentDataTag: return;
    default: return printNotAnalyzed(out, decoder.getTag());
  }
}
