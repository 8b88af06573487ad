#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/shape/shape.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"

// Builds one object record after the other: beginObject(), properties, endObject(), then a layer encoder's
// putObject(). A property that gives false has left the record as it was. Not thread-safe.
class C_VCDObjectEncoderIfc {
 public:
  virtual ~C_VCDObjectEncoderIfc() = default;

  // Drops the last record. The extra value travels only with VCDObjectFlag::Idle.
  virtual bool beginObject(uint32_t objectId, uint8_t flags, uint32_t extraValue) = 0;
  bool endObject() const { return true; }

  // An empty payload is left out.
  virtual bool putPropertyData(uint8_t id, std::span<const uint8_t> payload) = 0;
  bool putProperty(uint8_t id, const C_VCDBitWriter& payload) { return putPropertyData(id, payload.written()); }

  // In 1/16 pixel.
  bool putMotion(int16_t dx, int16_t dy);
  bool putStatistics(uint16_t textureDeviation, uint16_t signalDeviation);
  bool putSplitInfo(uint32_t otherObjectId);
  bool putMergeInfo(uint32_t otherObjectId);
  bool putCurrentPolygonShape(const C_VCDShape& shape);
  bool putFirstPolygonShape(const C_VCDShape& shape, uint32_t time);
  // Obsolete: logs that, and gives false.
  bool putColorHistogram();

  // Room for the next property's payload, in its final place; hand it to putProperty() when it is filled.
  virtual C_VCDBitWriter getPropertyWriter() const = 0;
  // The record so far.
  virtual C_VCDBitWriter getWriter() const = 0;

 private:
  bool putWord(VCDObjectTag id, uint32_t word);
};

// Writes into the buffer of the given writer, which must outlive it.
class C_VCDObjectEncoder final : public C_VCDObjectEncoderIfc, public TrackedObject {
 public:
  explicit C_VCDObjectEncoder(const C_VCDBitWriter& writer) : m_writer(writer) {}

  bool beginObject(uint32_t objectId, uint8_t flags, uint32_t extraValue) override;
  bool putPropertyData(uint8_t id, std::span<const uint8_t> payload) override;
  C_VCDBitWriter getPropertyWriter() const override;
  C_VCDBitWriter getWriter() const override { return m_writer; }

 private:
  C_VCDBitWriter m_writer;
};

// Null when memory runs out.
std::unique_ptr<C_VCDObjectEncoder> createObjectEncoder(const C_VCDBitWriter& writer);

// A head that belongs to an object.
struct VCDObjectExtension {
  uint32_t objectId = 0;
  uint8_t subObjectId = 0;
  uint8_t certainty = 0;
  VCDRectangleT<uint8_t> box;
};
// Sends the ids, the class and the box, as a shape without polygon whose area is the box's. False, with nothing sent,
// for a box without area (or when the writer is full).
bool encodeVCDObjectExtension(C_VCDBitWriter& writer, const VCDObjectExtension& extension);

// A fixed record to try a receiver with: object 1, a head in the rectangle from (40, 40) to (80, 60).
bool encodeVCDTestObject(C_VCDBitWriter& writer);
