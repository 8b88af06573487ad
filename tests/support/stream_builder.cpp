/*
 * Makes object records and packet streams for tests, and reads tags back out of packets. An
 * ObjectBuilder starts with a header, and its chained calls each append one encoded property to
 * the record. A StreamBuilder writes such records and raw tags through one layer encoder, which
 * hands back packets through sendPacket until endFrame gives them to the caller. A layer has to be
 * begun before tags go in and ended before the packets are taken. Where an encoder returns false,
 * require throws.
 */
#include "tests/support/stream_builder.h"

#include <ostream>
#include <stdexcept>
#include <utility>

namespace test {
namespace {

// Above the longest tag that there is a record for, the block-tracking map of 128 x 128 cells.
constexpr size_t kBufferSize = 128 * 1024;
// Payload room for properties whose encoded size isn't known beforehand. append makes a buffer of
// 2 * 1024 + 16 = 2064 bytes out of it.
constexpr size_t kMaxPropertySize = 1024;

// Stops a test at the call that was refused, not later at packets that lack something.
void require(bool written) {
  if (!written) throw std::invalid_argument("the stream writers refuse this");
}

// Keeps the low 16 bits of each coordinate, so negative values travel in two's complement: -8
// becomes 0xFFF8. cellShape calls this after four single bits, so the fields can't count on a byte
// boundary.
void putPoint(C_VCDBitWriter& writer, int32_t x, int32_t y) {
  writer.putBitsMasked(static_cast<uint32_t>(x), 16);
  writer.putBitsMasked(static_cast<uint32_t>(y), 16);
}

// The flags alone decide which fields are written, in this fixed order. box3D passes the same
// flags for values and deviations, so both sets have the same layout.
void putBoxFields(C_VCDBitWriter& writer, uint8_t flags, const VCD3DBoundingBox::Fields& fields) {
  if (flags & VCD3DBoundingBox::kHasWidth) writer.putU16(fields.width);
  if (flags & VCD3DBoundingBox::kHasLength) writer.putU16(fields.length);
  if (flags & VCD3DBoundingBox::kHasHeight) writer.putU16(fields.height);
  if (flags & VCD3DBoundingBox::kHasCartesianAngle) writer.putU8(fields.cartesianAngle);
  if (flags & VCD3DBoundingBox::kHasGeodeticAngle) writer.putU8(fields.geodeticAngle);
}

}  // namespace

// An empty list throws std::out_of_range from at(0). The first corner isn't repeated at the end,
// since closePolygon closes the outline.
C_VCDShape polygonShape(const std::vector<VCDPoint>& corners) {
  C_VCDShape shape;
  shape.startPolygon(corners.at(0).x, corners.at(0).y);
  for (size_t i = 1; i < corners.size(); ++i) shape.addPoint(corners[i].x, corners[i].y);
  require(shape.closePolygon());
  return shape;
}

// Writes the header only; without a payload, append still gives it a buffer of 16 bytes.
ObjectBuilder::ObjectBuilder(uint32_t id, uint8_t flags, uint32_t extraValue) : m_tag(VCD_ObjectPropTag) {
  append(0, [&](C_VCDObjectEncoder& encoder) { return encoder.beginObject(id, flags, extraValue); });
}

ObjectBuilder ObjectBuilder::extension(uint32_t objectId, uint8_t subObjectId) {
  return {VCD_ObjectExtensionTag, writtenBy([&](C_VCDBitWriter& writer) {
            writer.putU32(objectId);
            writer.putU8(subObjectId);
            writer.putU8(0);
          })};
}

// The flag decides whether the object id is written, so the header takes 19 bytes without it and
// 23 with it. A caller who sets the flag but leaves the id at 0 gets a field of 0. The box travels
// as two corners, not as corner and size like in cellShape.
ObjectBuilder ObjectBuilder::face(uint32_t faceId, const VCDFaceHeader& header, uint8_t flags) {
  if (header.objectId != 0) flags |= VCDFaceHeader::kHasObjectId;
  return {VCD_FaceObjectPropertiesTag, writtenBy([&](C_VCDBitWriter& writer) {
            writer.putU32(faceId);
            writer.putU8(flags);
            writer.putU16(header.info);
            putPoint(writer, header.box.x1, header.box.y1);
            putPoint(writer, header.box.x2, header.box.y2);
            writer.putU16(header.score);
            writer.putU16(header.certainty);
            if (flags & VCDFaceHeader::kHasObjectId) writer.putU32(header.objectId);
          })};
}

// Encodes one piece with an encoder and a buffer of its own, cuts the buffer to the bytes used and
// joins it to the record. m_record changes only after require has passed, so a refused piece
// leaves the record as it was.
template <class Put>
ObjectBuilder& ObjectBuilder::append(size_t payloadSize, Put put) {
  Bytes buffer(2 * payloadSize + 16);
  // With parentheses in place of the braces, this would declare a function.
  C_VCDObjectEncoder encoder{C_VCDBitWriter(buffer)};
  require(put(encoder));
  buffer.resize(encoder.getWriter().bytesUsed());
  m_record = join(m_record, buffer);
  return *this;
}

// For payloads written field by field. The padding to whole bytes comes before putProperty, and
// isOk is asked after the last write, so a failed write throws instead of leaving a damaged
// property.
template <class Write>
ObjectBuilder& ObjectBuilder::writeProperty(VCDObjectTag id, Write write) {
  return append(kMaxPropertySize, [&](C_VCDObjectEncoder& encoder) {
    C_VCDBitWriter writer = encoder.getPropertyWriter();
    write(writer);
    return writer.alignByte() && writer.isOk() && encoder.putProperty(id, writer);
  });
}

ObjectBuilder& ObjectBuilder::property(uint8_t id, std::span<const uint8_t> payload) {
  return append(payload.size(), [&](C_VCDObjectEncoder& encoder) { return encoder.putPropertyData(id, payload); });
}

// The corners go round the box in turn, so that no edges cross.
ObjectBuilder& ObjectBuilder::box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

ObjectBuilder& ObjectBuilder::shape(const C_VCDShape& shape) {
  return append(kMaxPropertySize, [&](C_VCDObjectEncoder& encoder) { return encoder.putCurrentPolygonShape(shape); });
}

ObjectBuilder& ObjectBuilder::firstShape(const C_VCDShape& shape, uint32_t time) {
  return append(kMaxPropertySize,
                [&](C_VCDObjectEncoder& encoder) { return encoder.putFirstPolygonShape(shape, time); });
}

// Centroid and start point are relative to the box corner. The fields before the cells take 4 + 4
// * 32 + 2 * 32 = 196 bits and each cell takes 3, so 200 cells make 796 bits, padded to 100 bytes.
ObjectBuilder& ObjectBuilder::cellShape(const C_VCDShape& shape, const Bytes& cells) {
  return writeProperty(VCD_ObjectCurrentShapeTag, [&](C_VCDBitWriter& writer) {
    const VCDRectangle& box = shape.box();
    writer.putBits(0xF, 4);  // the widest fields
    putPoint(writer, box.x1, box.y1);
    putPoint(writer, box.width(), box.height());
    putPoint(writer, shape.centroid().x - box.x1, shape.centroid().y - box.y1);
    putPoint(writer, shape.startPoint().x - box.x1, shape.startPoint().y - box.y1);
    writer.putBits(static_cast<uint32_t>(shape.area()), 32);
    writer.putBits(static_cast<uint32_t>(cells.size()), 32);
    for (const uint8_t cell : cells) writer.putBits(cell, 3);
  });
}

// The duration travels in whole units, 3600 ticks as 6, so a value with a remainder is refused. 0
// passes that check and shortens the payload from 6 bytes to 4.
ObjectBuilder& ObjectBuilder::motion(int16_t dx, int16_t dy, uint32_t duration) {
  require(duration % VCDObjectMotion::kTicksPerDurationUnit == 0);
  return writeProperty(VCD_ObjectMotionTag, [&](C_VCDBitWriter& writer) {
    putPoint(writer, dx, dy);
    if (duration != 0) writer.putU16(static_cast<uint16_t>(duration / VCDObjectMotion::kTicksPerDurationUnit));
  });
}

// The first point is absolute, the others are steps from their predecessor, and the count is that
// of the steps. {1, 2}, {5, -3} gives the point 1, 2, the count 1 and the step 4, -5. An empty
// list throws at at(0), before the count is computed.
ObjectBuilder& ObjectBuilder::path(uint32_t startTime, const std::vector<VCDPoint>& points) {
  return writeProperty(VCD_ObjectPathTag, [&](C_VCDBitWriter& writer) {
    writer.putU32(startTime);
    writer.putU8(0xFC);  // the widest fields
    putPoint(writer, points.at(0).x, points.at(0).y);
    writer.putU16(static_cast<uint16_t>(points.size() - 1));
    for (size_t i = 1; i < points.size(); ++i)
      putPoint(writer, points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  });
}

ObjectBuilder& ObjectBuilder::splitFrom(uint32_t otherId) {
  return append(0, [&](C_VCDObjectEncoder& encoder) { return encoder.putSplitInfo(otherId); });
}

ObjectBuilder& ObjectBuilder::mergedWith(uint32_t otherId) {
  return append(0, [&](C_VCDObjectEncoder& encoder) { return encoder.putMergeInfo(otherId); });
}

ObjectBuilder& ObjectBuilder::objectClass(uint32_t classId, uint8_t certainty) {
  return property(VCD_ObjectClassTag, Bytes{certainty, baseClassOf(classId), subClassOf(classId)});
}

ObjectBuilder& ObjectBuilder::detector(const VCDDetectorInfo& info) {
  return writeProperty(VCD_ObjectDetectorInfoTag, [&](C_VCDBitWriter& writer) {
    writer.putU32(info.detectorId);
    writer.putU8(info.type);
    writer.putU32(info.certainty);
  });
}

ObjectBuilder& ObjectBuilder::hsvHistogram(const VCDHsvHistogram& bins) {
  return writeProperty(VCD_ObjectHSVHistogramTag,
                       [&](C_VCDBitWriter& writer) { require(encodeVCDHsvHistogram(writer, bins)); });
}

ObjectBuilder& ObjectBuilder::metricSpeed(uint16_t speed) {
  return writeProperty(VCD_ObjectVelocityTag, [&](C_VCDBitWriter& writer) { writer.putU16(speed); });
}

// The area is always written, as 0 when it is missing. Width and height travel as a pair, so if
// just one is set, the other goes as 0.
ObjectBuilder& ObjectBuilder::metricSize(const VCDMetricSize& size) {
  return writeProperty(VCD_ObjectViewedAreaTag, [&](C_VCDBitWriter& writer) {
    writer.putU16(size.area.value_or(0));
    if (size.width || size.height) putPoint(writer, size.width.value_or(0), size.height.value_or(0));
  });
}

ObjectBuilder& ObjectBuilder::box3D(const VCD3DBoundingBox& box) {
  return writeProperty(VCD_Object3DBoundingBoxInfoTag, [&](C_VCDBitWriter& writer) {
    writer.putU8(box.flags);
    putBoxFields(writer, box.flags, box.values);
    if (box.flags & VCD3DBoundingBox::kHasDeviations) putBoxFields(writer, box.flags, box.deviations);
  });
}

// The two presence bits are padded to a byte, then come 12 bytes for the Cartesian and 20 for the
// geographic part, if present.
ObjectBuilder& ObjectBuilder::position(const VCDCurrentGlobalPosition& position) {
  return writeProperty(VCD_ObjectCurrentGlobalPositionTag, [&](C_VCDBitWriter& writer) {
    writer.putBit(position.hasCartesian());
    writer.putBit(position.hasGeographic());
    writer.alignByte();
    if (position.hasCartesian()) {
      for (const int32_t value : {position.x, position.y, position.z}) writer.putU32(static_cast<uint32_t>(value));
    }
    if (position.hasGeographic()) {
      for (const int64_t value : {position.latitude, position.longitude}) writer.putU64(static_cast<uint64_t>(value));
      writer.putU32(static_cast<uint32_t>(position.height));
    }
  });
}

// The two bits at the end are padded by writeProperty, which makes two bytes in all.
ObjectBuilder& ObjectBuilder::videoSource(const VCDVideoSourceInfo& info) {
  return writeProperty(VCD_ObjectVideoSourceTag, [&](C_VCDBitWriter& writer) {
    writer.putU8(info.line);
    writer.putBit(info.shapeOutside);
    writer.putBit(info.thermal);
  });
}

ObjectBuilder& ObjectBuilder::stationary() {
  return property(VCD_ObjectPropertiesExtensionTag, Bytes{VCDPropertiesExtension::Stationary});
}

// The encoder writes into m_scratch, which therefore has to stay declared before m_encoder in the
// class.
StreamBuilder::StreamBuilder(uint16_t width, uint16_t height)
    : m_scratch(kBufferSize), m_encoder(C_VCDBitWriter(m_scratch)) {
  setFrameSize(width, height);
  m_encoder.setPacketSink(this);
}

Packets StreamBuilder::frame(uint32_t timestamp, const std::vector<ObjectBuilder>& objects) {
  beginFrame(timestamp);
  for (const ObjectBuilder& each : objects) object(each);
  return endFrame();
}

StreamBuilder& StreamBuilder::beginFrame(uint32_t timestamp) {
  require(beginLayer(timestamp).encoder().putFrameInfo(m_frameInfo));
  return *this;
}

StreamBuilder& StreamBuilder::beginLayer(uint32_t timestamp, uint8_t layer) {
  require(m_encoder.beginLayer(timestamp, layer));
  return *this;
}

StreamBuilder& StreamBuilder::tag(uint16_t id, std::span<const uint8_t> payload) {
  require(m_encoder.writeTag(id, payload));
  return *this;
}

// The buffer is sized from the list because the default of writtenBy, 4096 bytes, would end at
// 1024 ids. An empty list still writes the tag, with an empty payload.
StreamBuilder& StreamBuilder::idList(VCDTag id, const std::vector<uint32_t>& ids) {
  const auto putIds = [&](C_VCDBitWriter& writer) {
    for (const uint32_t each : ids) writer.putU32(each);
  };
  return tag(id, writtenBy(putIds, ids.size() * sizeof(uint32_t)));
}

// The layer has to end first, so that its last packet is in m_packets before the list is handed
// over. The exchange leaves an empty list for the next frame.
Packets StreamBuilder::endFrame() {
  require(m_encoder.endLayer());
  return std::exchange(m_packets, {});
}

Bytes rtpPacket(uint16_t sequence, std::span<const uint8_t> payload, uint32_t timestamp, bool marker) {
  std::array<uint8_t, VCDRtpHeader::kFixedSize> header{};
  putVCDRtpHeader(header, {.marker = marker, .sequence = sequence, .timestamp = timestamp});
  return join(header, payload);
}

// One decoder takes the packets in turn, so a tag that is spread over several packets can be put
// together. Its tags are collected after each packet, before the next one is decoded.
std::vector<Tag> tagsOf(const Packets& packets) {
  Bytes buffer(kBufferSize);
  C_VCDLayerDecoder_RTP decoder{C_VCDBitWriter(buffer)};
  std::vector<Tag> tags;
  for (const Bytes& packet : packets) {
    decoder.decode(packet);
    for (Tag& tag : remainingTags(decoder)) tags.push_back(std::move(tag));
  }
  return tags;
}

// Moves the decoder past its last tag. join copies each payload, so the result doesn't depend on
// the decoder's buffer.
std::vector<Tag> remainingTags(C_VCDLayerDecoder_RTP_Base& decoder) {
  std::vector<Tag> tags;
  for (; decoder.hasTag(); decoder.nextTag())
    tags.push_back({decoder.getTag(), join(decoder.getPayload()), decoder.getLayer()});
  return tags;
}

// int{} makes the layer print as a number; a uint8_t would print as a character.
std::ostream& operator<<(std::ostream& stream, const Tag& tag) {
  return stream << "tag " << tag.id << " on layer " << int{tag.layer} << ": " << toHex(tag.payload);
}

}  // namespace test
