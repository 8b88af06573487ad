#include "ruleengine/vcd/dump/text/object_text.h"

#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/dump/text/property_text.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/stream/object_decoder.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

using DumpOption::ObjectContent;
using DumpOption::ObjectDetails;

constexpr std::pair<uint8_t, std::string_view> kFlagNames[] = {
    {VCDObjectFlag::PostAlarm, "Post Alarm"},
    {VCDObjectFlag::Alarm, "Alarm"},
    {VCDObjectFlag::Idle, "Idle"},
    {VCDObjectFlag::Removed, "Removed"},
    {VCDObjectFlag::SplitOff, "SplitOff"},
    {VCDObjectFlag::StartTrack, "StartTrack"},
    {VCDObjectFlag::DomeTracking, "DomeTracking"},
    {VCDObjectFlag::LostDomeTracking, "LostDomeTracking"},
};

void printObjectHeader(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object) {
  out.print("  oid:{}\n", object.getObjectId());
  if (object.getObjectFlags() == 0) return;
  out.print("  object flags:");
  for (const auto& [flag, name] : kFlagNames) {
    if (object.getObjectFlags() & flag) out.print(" {} ", name);
  }
  out.print("\n");
}

void printPropertyHeader(C_VCDDumpPrinter& out, uint8_t id, std::span<const uint8_t> bytes) {
  if (out.test(ObjectContent)) {
    if (const auto name = objectTagNameTable.find(id)) {
      out.print("  {:25}", *name);
    } else {
      out.print("    ObjectTag[{}]", hexText(id));
    }
    out.print(" size:{} bytes\n", bytes.size());
  }
  if (out.test(ObjectDetails)) out.print("   {}\n", hexBytes(bytes));
}

// Whether a sound sync information follows among the bytes that the decoder holds.
bool syncInfoIsAhead(C_VCDLayerDecoder& layer) {
  std::array<uint8_t, 32768> scratch;
  C_VCDBitWriter writer(scratch);
  C_VCDBitReader payload;
  VCDSyncPoint point;
  return layer.findTag(VCD_SyncInfoTag, writer, payload) && decodeVCDSyncPoint(payload, point);
}

void printMotion(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object) {
  VCDObjectMotion sent;
  if (!out.shows(ObjectDetails, object.decodeMotion(sent), "VCD_ObjectMotionTag ")) return;
  // 0 for every packet of a frame but the first.
  uint32_t interval = out.packetInterval();
  if (VCDPoint motion; object.decodeVelocity(motion, interval, /*scale=*/interval != 0)) {
    out.print("   {}\n", out.velocityText(motion.x, motion.y, interval));
  } else {
    out.print("   ({},{})px/16 {}/90000 \n", sent.dx, sent.dy, sent.duration);
  }
}

void printShapeLine(C_VCDDumpPrinter& out, const C_VCDShape& shape) {
  const VCDRectangle& box = shape.box();
  out.print(" center:{} base:{} bb:[{},{}x{},{}] start:{} area:{}\n", pointText(shape.centroid()),
            pointText(shape.basePoint()), box.x1, box.y1, box.x2, box.y2, pointText(shape.startPoint()), shape.area());
}

void printCurrentShape(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object) {
  C_VCDShape shape;
  if (!out.shows(ObjectDetails, object.decodeCurrentShape(shape), "VCD_ObjectCurrentShapeTag ")) return;
  out.print("  ");
  printShapeLine(out, shape);
}

void printCurrentPolygon(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object) {
  C_VCDShape shape;
  if (!out.shows(ObjectContent, object.decodeCurrentShape(shape), "VCD_ObjectCurrentPolygonShapeTag ")) return;
  const VCDRectangle& box = shape.box();
  out.print("    boundingbox:({},{};{},{}) center:{} base:{} start:{} shape vertices:{}\n", box.x1, box.y1, box.x2,
            box.y2, pointText(shape.centroid()), pointText(shape.basePoint()), pointText(shape.startPoint()),
            shape.pointCount());
  if (!out.test(ObjectDetails)) return;
  out.print("    shape:");
  for (const VCDPoint& point : shape.points()) out.print("{} ", pointText(point));
  out.print("\n");
}

void printFirstShape(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object, C_VCDLayerDecoder& layer) {
  uint32_t time = 0;
  C_VCDShape shape;
  if (!out.shows(ObjectDetails, object.decodeFirstShape(time, shape), "VCD_ObjectFirstShapeTag ")) return;
  out.print(" first occurrence:{}\n", time);
  if (syncInfoIsAhead(layer)) out.print(" {}\n {}\n", hexText(out.syncQueue().toAbsoluteTime(time)), out.utcText(time));
}

void printFirstPolygon(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object) {
  uint32_t time = 0;
  C_VCDShape shape;
  if (!out.shows(ObjectDetails, object.decodeFirstShape(time, shape), "VCD_ObjectCurrentShapeTag ")) return;
  out.print("  ts:{}", time);
  if (out.test(DumpOption::HeaderTimes)) out.print(" {}", out.utcText(time));
  printShapeLine(out, shape);
}

void printPath(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object, C_VCDLayerDecoder& layer) {
  VCDObjectPath path;
  if (!out.shows(ObjectDetails, object.decodePath(path), "VCD_ObjectPathTag ")) return;
  out.print(" start ts:{}\n", path.startTime);
  if (syncInfoIsAhead(layer)) out.print(" {}\n", out.utcText(path.startTime));
  for (const VCDPoint& point : path.usedPoints()) out.print("{},{} ", point.x, point.y);
  out.print("\n");
}

void printProperty(C_VCDDumpPrinter& out, const C_VCDObjectDecoderIfc& object, C_VCDLayerDecoder& layer) {
  const uint8_t id = object.getPropertyId();
  printPropertyHeader(out, id, object.getPropertyReader().remaining());
  switch (id) {
    case VCD_ObjectMotionTag: return printMotion(out, object);
    case VCD_ObjectCurrentShapeTag: return printCurrentShape(out, object);
    case VCD_ObjectCurrentPolygonShapeTag: return printCurrentPolygon(out, object);
    case VCD_ObjectFirstShapeTag: return printFirstShape(out, object, layer);
    case VCD_ObjectFirstPolygonShapeTag: return printFirstPolygon(out, object);
    case VCD_ObjectPathTag: return printPath(out, object, layer);
    default: return dumpPropertyValue(out, id, object.getPropertyReader());
  }
}

bool countsAsCurrentShape(uint8_t id) {
  return id == VCD_ObjectCurrentShapeTag || id == VCD_ObjectCurrentPolygonShapeTag ||
         id == VCD_ObjectFirstPolygonShapeTag;
}

}  // namespace

void dumpObject(C_VCDDumpPrinter& out, C_VCDObjectDecoderIfc& object, C_VCDLayerDecoder& layer, bool isExtension) {
  object.beginObject(layer.getPayload());
  if (out.test(DumpOption::ObjectHeader)) printObjectHeader(out, object);
  bool hasShape = false;
  for (; object.hasProperty(); object.nextProperty()) {
    hasShape = hasShape || countsAsCurrentShape(object.getPropertyId());
    printProperty(out, object, layer);
  }
  if (!isExtension && !hasShape && out.test(DumpOption::MissingShape)) {
    out.print("  Object {} without current shape.\n", object.getObjectId());
  }
  object.endObject();
  ++out.frame().objectCount;
}
