/*
 * Turns the payload of one object property into its record, and for the global position also a
 * record back into bits. The decoders read in wire order into a local or a temporary, and
 * storeIfRead hands that to the caller only when the reader has not failed. Fields without a flag
 * of their own are recognised by the bytes still left, so a decoder needs a reader that ends with
 * its payload. The bit-packed position layouts realign to a byte before the whole-byte fields that
 * follow.
 */
#include "ruleengine/vcd/stream/payloads/object_properties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint32_t kPositionXBits = 31;
constexpr uint32_t kPositionZBits = 22;
constexpr float kExtentUnits = 50;
// Two extents and one angle byte.
constexpr uint32_t kEllipseBytes = 3;
constexpr float kPi = std::numbers::pi_v<float>;

int16_t takeI16(C_VCDBitReader& reader) { return static_cast<int16_t>(reader.takeU16()); }
int32_t takeI32(C_VCDBitReader& reader) { return static_cast<int32_t>(reader.takeU32()); }
int64_t takeI64(C_VCDBitReader& reader) { return static_cast<int64_t>(reader.takeU64()); }

// A byte counts fiftieths, so 125 reads as 2.5 and 255 as the upper end of 5.1. Writing saturates:
// 6.0 would be 300 units and goes out as 255.
float takeExtent(C_VCDBitReader& reader) { return static_cast<float>(reader.takeBits(8)) / kExtentUnits; }
void putExtent(C_VCDBitWriter& writer, float extent) { writer.putBits(saturate<uint8_t>(extent * kExtentUnits), 8); }

// Saturation is against int32_t and not against the width, so the caller's value has to fit the
// field: 22 bits at 1/64 m reach about 32768 m either way. The mask keeps the low bits of the
// two's complement number, which a signed read of the same width restores. At 1/64 m, -1.5 m
// becomes -96.
void putCoordinate(C_VCDBitWriter& writer, float value, float unit, uint32_t width) {
  writer.putBitsMasked(static_cast<uint32_t>(saturate<int32_t>(value / unit)), width);
}

uint8_t toAngleByte(float radians) {
  // fmod keeps the sign of its argument, hence the extra turn for negative angles: -pi/2 becomes
  // 3*pi/2 and then 192.
  float reduced = std::fmod(radians, 2 * kPi);
  if (reduced < 0) reduced += 2 * kPi;
  return saturate<uint8_t>(reduced * (128 / kPi));
}

// The fields follow each other without gaps in this order, and one whose flag is not set takes no
// room and stays 0. Changing the order of the lines would shift all later fields.
VCD3DBoundingBox::Fields takeBoxFields(C_VCDBitReader& reader, uint8_t flags) {
  VCD3DBoundingBox::Fields fields;
  if (flags & VCD3DBoundingBox::kHasWidth) reader >> fields.width;
  if (flags & VCD3DBoundingBox::kHasLength) reader >> fields.length;
  if (flags & VCD3DBoundingBox::kHasHeight) reader >> fields.height;
  if (flags & VCD3DBoundingBox::kHasCartesianAngle) reader >> fields.cartesianAngle;
  if (flags & VCD3DBoundingBox::kHasGeodeticAngle) reader >> fields.geodeticAngle;
  return fields;
}

}  // namespace

bool decodeVCDObjectMotion(C_VCDBitReader& reader, VCDObjectMotion& motion) {
  VCDObjectMotion read = {takeI16(reader), takeI16(reader)};
  // The duration is optional at the end of the payload. A unit is 1/150 s, so 15 gives 9000 ticks,
  // and even 65535 units fit into 32 bits.
  if (reader.bytesLeft() >= sizeof(uint16_t)) read.duration = reader.takeU16() * VCDObjectMotion::kTicksPerDurationUnit;
  return storeIfRead(reader, motion, read);
}

bool decodeVCDObjectStatistics(C_VCDBitReader& reader, VCDObjectStatistics& statistics) {
  return storeIfRead(reader, statistics, {reader.takeU16(), reader.takeU16()});
}

bool decodeVCDObjectClass(C_VCDBitReader& reader, C_VCAProbabilisticClass& objectClass) {
  // The certainty comes first on the wire but last in the record. The bytes are taken one
  // statement at a time because the order in which function arguments are evaluated is not fixed.
  const uint8_t certainty = reader.takeU8();
  const uint8_t baseClass = reader.takeU8();
  // A payload of two bytes is complete; its subclass is 0.
  const uint8_t subClass = reader.bytesLeft() > 0 ? reader.takeU8() : 0;
  return storeIfRead(reader, objectClass, {makeObjectClassId(baseClass, subClass), certainty});
}

bool decodeVCDDetectorInfo(C_VCDBitReader& reader, VCDDetectorInfo& info) {
  // A braced list is evaluated from left to right, so the members of the record stand in wire
  // order. Reordering them in the struct would change what is decoded.
  return storeIfRead(reader, info, {reader.takeU32(), reader.takeU8(), reader.takeU32()});
}

bool decodeVCDGlobalPosition(C_VCDBitReader& reader, VCDGlobalPosition& position) {
  VCDGlobalPosition read;
  if (reader.takeBool()) read.flags |= VCDGlobalPosition::kGeographic;
  // Only kGeographic can be set at this point, which is why the whole flag byte serves as the
  // test. The choice covers x and y; z is metric in both forms.
  const auto fromUnits = read.flags ? VCDGlobalPosition::fromGeographicUnits : VCDGlobalPosition::fromMetricUnits;
  // In geographic units 31 bits reach 128 degrees either way, and the 32 bits of y reach 256.
  read.x = fromUnits(reader.takeSignedBits(kPositionXBits));
  read.y = fromUnits(takeI32(reader));
  if (reader.takeBool()) {
    read.flags |= VCDGlobalPosition::kHasZ;
    if (reader.takeBool()) read.flags |= VCDGlobalPosition::kHasZExtent;
    read.z = VCDGlobalPosition::fromMetricUnits(reader.takeSignedBits(kPositionZBits));
    if (read.flags & VCDGlobalPosition::kHasZExtent) read.zExtent = takeExtent(reader);
  }
  // Without z the fields end after 65 bits, and alignment moves on to byte 9. With z they fill
  // exactly 11 bytes, or 12 with the extent.
  reader.alignByte();
  // No bit announces the ellipse, only three or more bytes behind the aligned fields do.
  if (reader.bytesLeft() >= kEllipseBytes) {
    read.flags |= VCDGlobalPosition::kHasEllipse;
    read.ellipseA = takeExtent(reader);
    read.ellipseB = takeExtent(reader);
    read.ellipseAngle = static_cast<float>(reader.takeU8()) * (kPi / 256);
  }
  return storeIfRead(reader, position, read);
}

bool encodeVCDGlobalPosition(C_VCDBitWriter& writer, const VCDGlobalPosition& position) {
  constexpr float kMetricUnit = VCDGlobalPosition::fromMetricUnits(1);
  const bool geographic = position.flags & VCDGlobalPosition::kGeographic;
  const float unit = geographic ? VCDGlobalPosition::fromGeographicUnits(1) : kMetricUnit;
  writer.putBit(geographic);
  putCoordinate(writer, position.x, unit, kPositionXBits);
  putCoordinate(writer, position.y, unit, 32);
  // The extent bit exists only behind a set z bit, so an extent without z is not written.
  writer.putBit(position.flags & VCDGlobalPosition::kHasZ);
  if (position.flags & VCDGlobalPosition::kHasZ) {
    writer.putBit(position.flags & VCDGlobalPosition::kHasZExtent);
    putCoordinate(writer, position.z, kMetricUnit, kPositionZBits);
    if (position.flags & VCDGlobalPosition::kHasZExtent) putExtent(writer, position.zExtent);
  }
  // The decoder looks for the ellipse from a byte boundary, so the padding has to come before it.
  writer.alignByte();
  if (position.flags & VCDGlobalPosition::kHasEllipse) {
    putExtent(writer, position.ellipseA);
    putExtent(writer, position.ellipseB);
    writer.putU8(toAngleByte(position.ellipseAngle));
  }
  return writer.isOk();
}

bool decodeVCDCurrentGlobalPosition(C_VCDBitReader& reader, VCDCurrentGlobalPosition& position) {
  VCDCurrentGlobalPosition read;
  if (reader.takeBool()) read.flags |= VCDCurrentGlobalPosition::kHasCartesian;
  if (reader.takeBool()) read.flags |= VCDCurrentGlobalPosition::kHasGeographic;
  // The two flag bits occupy a whole byte. With both parts present the payload has 1 + 12 + 20 =
  // 33 bytes.
  reader.alignByte();
  if (read.hasCartesian()) {
    read.x = takeI32(reader);
    read.y = takeI32(reader);
    read.z = takeI32(reader);
  }
  if (read.hasGeographic()) {
    read.latitude = takeI64(reader);
    read.longitude = takeI64(reader);
    read.height = takeI32(reader);
  }
  return storeIfRead(reader, position, read);
}

bool decodeVCDMetricSize(C_VCDBitReader& reader, VCDMetricSize& size) {
  VCDMetricSize read;
  read.area = reader.takeU16();
  // Any byte behind the area promises both lengths. If fewer than four follow, the read fails and
  // the caller's record keeps its old content.
  if (reader.bytesLeft() > 0) {
    read.width = reader.takeU16();
    read.height = reader.takeU16();
  }
  return storeIfRead(reader, size, read);
}

bool decodeVCDVideoSourceInfo(C_VCDBitReader& reader, VCDVideoSourceInfo& info) {
  return storeIfRead(reader, info, {reader.takeU8(), reader.takeBool(), reader.takeBool()});
}

bool decodeVCDObjectPath(C_VCDBitReader& reader, VCDObjectPath& path) {
  VCDObjectPath read;
  read.startTime = reader.takeU32();
  const uint32_t positionWidth = reader.takeNibbleWidth();
  // Stored less one, so a delta has 1 to 16 bits.
  const uint32_t deltaWidth = reader.takeBits(4) + 1;
  reader.skipBits(2);
  read.points[0] = {reader.takeSignedBits(positionWidth), reader.takeSignedBits(positionWidth)};
  // The count is stored less one too: 0 means a single point, and there is no empty path. The
  // limit is applied before the cast, as 65535 + 1 would not fit into 16 bits. Points beyond the
  // array are left unread.
  read.count = static_cast<uint16_t>(std::min<size_t>(reader.takeBits(16) + 1, read.points.size()));
  for (size_t i = 1; i < read.count; ++i) {
    // Each point is a step from the one before: {100, 50} and a delta of {-3, 2} give {97, 52}.
    read.points[i] =
        read.points[i - 1] + VCDPoint{reader.takeSignedBits(deltaWidth), reader.takeSignedBits(deltaWidth)};
  }
  return storeIfRead(reader, path, read);
}

bool decodeVCD3DBoundingBox(C_VCDBitReader& reader, VCD3DBoundingBox& box) {
  VCD3DBoundingBox read;
  read.flags = reader.takeU8();
  read.values = takeBoxFields(reader, read.flags);
  // The deviations have no flags of their own and repeat the selection of the values. Flags of
  // 0xA4 mean width and height, then the deviations of both.
  if (read.flags & VCD3DBoundingBox::kHasDeviations) read.deviations = takeBoxFields(reader, read.flags);
  return storeIfRead(reader, box, read);
}
