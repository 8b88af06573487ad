#include "ruleengine/vcd/stream/object_encoder.h"

#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/log.h"
#include "ruleengine/vcd/shape/shape_codec.h"
#include "ruleengine/vcd/stream/framing/chunk_layout.h"
#include "ruleengine/vcd/stream/framing/property_header.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

namespace {

constexpr VCDChunkLayout kPropertyChunks = {VCDPropertyHeader::kMaxLength, VCDPropertyHeader::kSize};

uint32_t joinHalves(uint16_t first, uint16_t second) { return uint32_t{first} << 16 | second; }

bool putHeadClass(C_VCDObjectEncoderIfc& encoder, uint8_t certainty) {
  return encoder.putPropertyData(VCD_ObjectClassTag, std::array<uint8_t, 2>{certainty, ObjectClassId::Head});
}

C_VCDBitWriter restOf(const C_VCDBitWriter& writer) { return {writer.writePointer(), writer.bytesLeft()}; }

}  // namespace

bool C_VCDObjectEncoderIfc::putWord(VCDObjectTag id, uint32_t word) {
  std::array<uint8_t, sizeof word> payload{};
  storeBigEndian<uint32_t>(payload.data(), word);
  return putPropertyData(id, payload);
}

bool C_VCDObjectEncoderIfc::putMotion(int16_t dx, int16_t dy) {
  return putWord(VCD_ObjectMotionTag, joinHalves(static_cast<uint16_t>(dx), static_cast<uint16_t>(dy)));
}

bool C_VCDObjectEncoderIfc::putStatistics(uint16_t textureDeviation, uint16_t signalDeviation) {
  return putWord(VCD_ObjectStatisticsTag, joinHalves(textureDeviation, signalDeviation));
}

bool C_VCDObjectEncoderIfc::putSplitInfo(uint32_t otherObjectId) {
  return putWord(VCD_ObjectSplitInfoTag, otherObjectId);
}

bool C_VCDObjectEncoderIfc::putMergeInfo(uint32_t otherObjectId) {
  return putWord(VCD_ObjectMergeInfoTag, otherObjectId);
}

bool C_VCDObjectEncoderIfc::putCurrentPolygonShape(const C_VCDShape& shape) {
  C_VCDBitWriter payload = getPropertyWriter();
  return encodeVCDShapePolygon(payload, shape) && putProperty(VCD_ObjectCurrentPolygonShapeTag, payload);
}

bool C_VCDObjectEncoderIfc::putFirstPolygonShape(const C_VCDShape& shape, uint32_t time) {
  C_VCDBitWriter payload = getPropertyWriter();
  return payload.putU32(time) && encodeVCDShapePolygon(payload, shape) &&
         putProperty(VCD_ObjectFirstPolygonShapeTag, payload);
}

bool C_VCDObjectEncoderIfc::putColorHistogram() {
  vcaLogString("C_VCDObjectEncoder::putColorHistogram obsolete function\n");
  return false;
}

bool C_VCDObjectEncoder::beginObject(uint32_t objectId, uint8_t flags, uint32_t extraValue) {
  m_writer.reset(m_writer.data(), m_writer.size());
  return m_writer.putU32(objectId) && m_writer.putU8(flags) &&
         (!VCDObjectFlag::isIdle(flags) || m_writer.putU32(extraValue));
}

bool C_VCDObjectEncoder::putPropertyData(uint8_t id, std::span<const uint8_t> payload) {
  return kPropertyChunks.put(m_writer, payload, [&](size_t length, bool continuation, bool moreFollows) {
    m_writer.putU16(VCDPropertyHeader{id, continuation, moreFollows, static_cast<uint8_t>(length)}.toWord());
  });
}

C_VCDBitWriter C_VCDObjectEncoder::getPropertyWriter() const { return kPropertyChunks.payloadWriter(m_writer); }

std::unique_ptr<C_VCDObjectEncoder> createObjectEncoder(const C_VCDBitWriter& writer) {
  return std::make_unique<C_VCDObjectEncoder>(writer);
}

bool encodeVCDObjectExtension(C_VCDBitWriter& writer, const VCDObjectExtension& extension) {
  if (!writer.putU32(extension.objectId) || !writer.putU8(extension.subObjectId) || !writer.putU8(0)) return false;
  C_VCDObjectEncoder properties(restOf(writer));
  if (!putHeadClass(properties, extension.certainty)) return false;

  const VCDRectangle box = {extension.box.x1, extension.box.y1, extension.box.x2, extension.box.y2};
  // The box alone, without a polygon: its area is all of it.
  C_VCDShape shape;
  shape.setBox(box);
  shape.setArea(box.width() > 0 && box.height() > 0 ? box.width() * box.height() : 0);
  shape.setCentroid({(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
  shape.setStartPoint({box.x1, box.y1});
  shape.setBasePoint({(box.x1 + box.x2) / 2, box.y2});
  return properties.putCurrentPolygonShape(shape) && writer.skipBytes(properties.getWriter().bytesUsed());
}

bool encodeVCDTestObject(C_VCDBitWriter& writer) {
  C_VCDShape shape;
  shape.startPolygon(40, 40);
  shape.addPoint(80, 40);
  shape.addPoint(80, 60);
  shape.addPoint(40, 60);
  shape.closePolygon();
  C_VCDObjectEncoder object(restOf(writer));
  return object.beginObject(1, 0, 0) && putHeadClass(object, 50) && object.putCurrentPolygonShape(shape) &&
         writer.skipBytes(object.getWriter().bytesUsed());
}
