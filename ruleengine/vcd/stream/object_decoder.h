#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/shape/shape.h"
#include "ruleengine/vcd/stream/framing/stream_errors.h"
#include "ruleengine/vcd/stream/payloads/histograms.h"
#include "ruleengine/vcd/stream/payloads/object_properties.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"

// Walks one object record: a header, then properties. Never allocates. Not thread-safe.
//
//   objects.beginObject(layers.getPayload());
//   for (; objects.hasProperty(); objects.nextProperty()) {
//     if (objects.decodeCurrentShape(shape)) ...
//   }
//   objects.endObject();
class C_VCDObjectDecoderIfc {
 public:
  virtual ~C_VCDObjectDecoderIfc() = default;

  // Reads the header and steps to the first property; false without either. The chunks of long properties are joined
  // inside the record, so it must stay alive until the object is done, and can be walked only once.
  virtual bool beginObject(std::span<uint8_t> record) = 0;
  virtual bool hasProperty() const = 0;
  // False at the record's end and for a broken chain of chunks.
  virtual bool nextProperty() = 0;
  bool endObject() const { return true; }

  virtual uint32_t getObjectId() const = 0;
  // VCDObjectFlag bits.
  virtual uint8_t getObjectFlags() const = 0;
  // What follows the flags of an idle object; otherwise 0.
  virtual uint32_t getExtraValue() const = 0;
  bool hasExtraValue() const { return getExtraValue() != 0; }
  // The sub-object id of an extension record; otherwise 0.
  virtual uint8_t getExtensionByte() const { return 0; }

  // A VCDObjectTag.
  virtual uint8_t getPropertyId() const = 0;
  virtual C_VCDBitReader getPropertyReader() const = 0;
  // Over the whole record, standing behind the current property.
  virtual C_VCDBitReader getReader() const = 0;
  // VCDStreamError bits. A record has no end mark, so even a sound one ends with INCOMPLETE_INPUT.
  virtual uint32_t getErrors() const = 0;

  // The typed getters give false, and leave their outputs alone, unless a sound property of their kind is current.
  bool decodeMotion(VCDObjectMotion& motion) const;
  bool decodeMotionVector(int16_t& dx, int16_t& dy) const;
  // The motion in 1/16 pixel over `interval` ticks; 0 when there is none. Without `scale`, or for an interval of two
  // seconds or more, the result is false and motion and interval are the property's own.
  bool decodeVelocity(VCDPoint& motion, uint32_t& interval, bool scale) const;
  bool decodeStatistics(VCDObjectStatistics& statistics) const;
  bool decodeSplitInfo(uint32_t& otherObjectId) const;
  bool decodeMergeInfo(uint32_t& otherObjectId) const;

  // These serve the box form and the polygon form. The header forms leave out the cell values and the points.
  bool decodeCurrentShape(C_VCDShape& shape) const;
  bool decodeCurrentShapeHeader(C_VCDShape& shape) const;
  bool decodeFirstShape(uint32_t& time, C_VCDShape& shape) const;
  bool decodeFirstShapeHeader(uint32_t& time, C_VCDShape& shape) const;
  bool decodePath(VCDObjectPath& path) const;

  bool decodeClass(C_VCAProbabilisticClass& objectClass) const;
  bool decodeDetectorInfo(VCDDetectorInfo& info) const;
  bool decodeColorHistogram(VCDColorHistogram& histogram) const;
  bool decodeHsvHistogram(VCDHsvHistogram& bins) const;
  bool decodeGreyHistogram(VCDGreyHistogram& bins) const;

  bool decodeGlobalPosition(VCDGlobalPosition& position) const;
  // VCD_ObjectCurrentGlobalPositionTag.
  bool decodeProperty20(VCDCurrentGlobalPosition& position) const;
  // In 1/64 m/s.
  bool decodeMetricMotion(uint16_t& speed) const;
  bool decodeMetricSize(VCDMetricSize& size) const;
  bool decode3DBoundingBox(VCD3DBoundingBox& box) const;

  bool decodeVideoSourceInfo(VCDVideoSourceInfo& info) const;
  bool decodeVideoSource(uint8_t& line) const;
  // VCDPropertiesExtension bits.
  bool decodePropertiesExtension(uint8_t& bits) const;

 private:
  template <class Decode, class... Arguments>
  bool get(VCDObjectTag tag, Decode decodePayload, Arguments&&... arguments) const;
};

class C_VCDObjectDecoder : public C_VCDObjectDecoderIfc, public TrackedObject {
 public:
  bool beginObject(std::span<uint8_t> record) override;
  bool hasProperty() const final { return m_propertyComplete; }
  bool nextProperty() final;

  uint32_t getObjectId() const final { return m_objectId; }
  uint8_t getObjectFlags() const final { return m_flags; }
  uint32_t getExtraValue() const final { return m_extraValue; }
  uint8_t getPropertyId() const final { return m_propertyId; }
  C_VCDBitReader getPropertyReader() const final { return C_VCDBitReader(m_property); }
  C_VCDBitReader getReader() const final { return m_reader; }
  uint32_t getErrors() const final { return m_errors; }

 protected:
  // Forgets the last record and reads the object id, with which every kind of header starts.
  void startRecord(std::span<uint8_t> record);

  C_VCDBitReader m_reader;
  uint8_t m_flags = 0;

 private:
  bool fail(VCDStreamError error);

  std::span<uint8_t> m_record;
  std::span<uint8_t> m_property;
  uint32_t m_objectId = 0;
  uint32_t m_extraValue = 0;
  uint32_t m_errors = 0;
  uint8_t m_propertyId = 0;
  bool m_propertyComplete = false;
};

// For VCD_ObjectExtensionTag, which describes a part of an object and has no flags.
class C_VCDObjectExtensionDecoder : public C_VCDObjectDecoder {
 public:
  bool beginObject(std::span<uint8_t> record) override;
  uint8_t getExtensionByte() const override { return m_extension[0]; }

 private:
  std::array<uint8_t, 2> m_extension{};
};

// What a face record's header holds behind the face id and the flags.
struct VCDFaceHeader {
  static constexpr uint8_t kHasObjectId = 0x40;  // in the flag byte

  uint16_t info = 0;  // handed on as read
  VCDRectangleT<int16_t> box;
  uint16_t score = 0;
  uint16_t certainty = 0;  // 0 to 255
  uint32_t objectId = 0;   // whose face it is; 0 when the record does not say

  bool operator==(const VCDFaceHeader&) const = default;
};

// For VCD_FaceObjectPropertiesTag; getObjectId() is the face's own id. A face needs no property: beginObject() is true
// for a whole header.
class C_VCDFaceObjectDecoder : public C_VCDObjectDecoder {
 public:
  bool beginObject(std::span<uint8_t> record) override;
  const VCDFaceHeader& getFaceHeader() const { return m_header; }

 private:
  VCDFaceHeader m_header;
};

// Null when memory runs out.
std::unique_ptr<C_VCDObjectDecoder> createObjectDecoder();
std::unique_ptr<C_VCDObjectExtensionDecoder> createObjectExtensionDecoder();
