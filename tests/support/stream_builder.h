#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/stream/layer_encoder.h"
#include "ruleengine/vcd/stream/object_decoder.h"
#include "tests/support/bytes.h"

// Makes metadata packets with the real writers, as a camera would send them. Whatever cannot be written throws.
//
//   test::StreamBuilder stream;
//   for (const test::Bytes& packet : stream.frame(3600, {test::ObjectBuilder(7).box(10, 20, 50, 90)})) ...
//
//   stream.beginFrame(7200).object(test::ObjectBuilder(7).box(14, 20, 54, 90).objectClass(ObjectClassId::Person));
//   stream.encoder().putAlarmFlags(1);
//   const test::Packets packets = stream.endFrame();
namespace test {

using Packets = std::vector<Bytes>;

// The closed polygon through these corners.
C_VCDShape polygonShape(const std::vector<VCDPoint>& corners);

// The bytes that `write` puts into a bit writer.
template <class Write>
Bytes writtenBy(Write write, size_t capacity = 4096) {
  Bytes bytes(capacity);
  C_VCDBitWriter writer(bytes);
  write(writer);
  bytes.resize(writer.bytesUsed());
  return bytes;
}

// One object record. Properties travel in the order of the calls.
class ObjectBuilder {
 public:
  // The flags are VCDObjectFlag bits; the extra value travels only with Idle.
  explicit ObjectBuilder(uint32_t id, uint8_t flags = 0, uint32_t extraValue = 0);
  static ObjectBuilder extension(uint32_t objectId, uint8_t subObjectId);
  // A header with an object id sets the flag that announces it.
  static ObjectBuilder face(uint32_t faceId, const VCDFaceHeader& header, uint8_t flags = 0);

  // The current shape, as a polygon. It arrives with its area less one, as from a camera.
  ObjectBuilder& box(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  ObjectBuilder& polygon(const std::vector<VCDPoint>& corners) { return shape(polygonShape(corners)); }
  ObjectBuilder& shape(const C_VCDShape& shape);
  ObjectBuilder& firstShape(const C_VCDShape& shape, uint32_t time);
  // The current shape in the box form: box, centroid, start point and area of `shape`, and these cell values.
  ObjectBuilder& cellShape(const C_VCDShape& shape, const Bytes& cells);

  // In 1/16 pixel over `duration` ticks, a multiple of 600; 0 leaves the duration out.
  ObjectBuilder& motion(int16_t dx, int16_t dy, uint32_t duration = 0);
  ObjectBuilder& path(uint32_t startTime, const std::vector<VCDPoint>& points);
  ObjectBuilder& splitFrom(uint32_t otherId);
  ObjectBuilder& mergedWith(uint32_t otherId);

  ObjectBuilder& objectClass(uint32_t classId, uint8_t certainty = 255);
  ObjectBuilder& detector(const VCDDetectorInfo& info);
  ObjectBuilder& hsvHistogram(const VCDHsvHistogram& bins);

  // In 1/64 m/s.
  ObjectBuilder& metricSpeed(uint16_t speed);
  ObjectBuilder& metricSize(const VCDMetricSize& size);
  ObjectBuilder& box3D(const VCD3DBoundingBox& box);
  ObjectBuilder& position(const VCDCurrentGlobalPosition& position);
  ObjectBuilder& videoSource(const VCDVideoSourceInfo& info);
  ObjectBuilder& stationary();

  // Any other property, or a damaged one.
  ObjectBuilder& property(uint8_t id, std::span<const uint8_t> payload);

  VCDTag tag() const { return m_tag; }
  // The tag's payload, for an object decoder.
  Bytes bytes() const { return m_record; }

 private:
  ObjectBuilder(VCDTag tag, Bytes header) : m_tag(tag), m_record(std::move(header)) {}

  template <class Put>
  ObjectBuilder& append(size_t payloadSize, Put put);
  template <class Write>
  ObjectBuilder& writeProperty(VCDObjectTag id, Write write);

  VCDTag m_tag;
  Bytes m_record;
};

// One stream: the sequence numbers start at 1 and run on from frame to frame.
class StreamBuilder : private VCDPacketSinkIfc {
 public:
  explicit StreamBuilder(uint16_t width = 640, uint16_t height = 360);

  // A whole frame with these objects.
  Packets frame(uint32_t timestamp, const std::vector<ObjectBuilder>& objects = {});

  // Starts layer 0 with the frame information.
  StreamBuilder& beginFrame(uint32_t timestamp);
  // Starts a layer with nothing in it, or changes the layer inside a frame.
  StreamBuilder& beginLayer(uint32_t timestamp, uint8_t layer = 0);
  StreamBuilder& object(const ObjectBuilder& object) { return tag(object.tag(), object.bytes()); }
  StreamBuilder& deletedObjects(const std::vector<uint32_t>& ids) { return idList(VCD_DeletedObjectListTag, ids); }
  StreamBuilder& deletedFaces(const std::vector<uint32_t>& ids) { return idList(VCD_DeletedFaceListTag, ids); }
  StreamBuilder& tag(uint16_t id, std::span<const uint8_t> payload);
  // For the tags that have a writer, and for the sequence number.
  C_VCDLayerEncoder_RTP& encoder() { return m_encoder; }
  // The packets since the last call; the last one has the marker.
  Packets endFrame();

  // For the frames to come.
  void setFrameSize(uint16_t width, uint16_t height) { m_frameInfo = {.width = width, .height = height}; }

 private:
  void sendPacket(std::span<const uint8_t> packet) override { m_packets.emplace_back(packet.begin(), packet.end()); }
  StreamBuilder& idList(VCDTag tag, const std::vector<uint32_t>& ids);

  VCDFrameInfo m_frameInfo;
  Bytes m_scratch;
  C_VCDLayerEncoder_RTP m_encoder;
  Packets m_packets;
};

// A packet around bytes that no writer would make.
Bytes rtpPacket(uint16_t sequence, std::span<const uint8_t> payload, uint32_t timestamp = 0, bool marker = true);

struct Tag {
  uint16_t id = 0;
  Bytes payload;
  uint8_t layer = 0;

  bool operator==(const Tag&) const = default;
};

// The complete tags that a new decoder finds in these packets.
std::vector<Tag> tagsOf(const Packets& packets);
// The same for the tags that a decoder still has to offer.
std::vector<Tag> remainingTags(C_VCDLayerDecoder_RTP_Base& decoder);

// For failure messages.
std::ostream& operator<<(std::ostream& stream, const Tag& tag);

}  // namespace test
