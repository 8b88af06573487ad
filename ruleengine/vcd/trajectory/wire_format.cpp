#include "ruleengine/vcd/trajectory/wire_format.h"

#include <algorithm>
#include <type_traits>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/trajectory/trajectory_math.h"

namespace trajectory_wire {
namespace {

using namespace TrajectoryContent;

constexpr uint32_t kAuxCodeBits = 31;
constexpr uint32_t kCoordinateBits = 16;

// A width from 1 on travels less 1.
uint32_t readWidth(C_VCDBitReader& reader, uint32_t bits) { return reader.takeBits(bits) + 1; }
void writeWidth(C_VCDBitWriter& writer, uint32_t width, uint32_t bits) { writer.putBits(width - 1, bits); }

void writeWithWidth(C_VCDBitWriter& writer, uint32_t value, uint32_t widthBits) {
  writeWidth(writer, floorLog2(value) + 1, widthBits);
  writer.putBits(value, floorLog2(value) + 1);
}

template <class T>
void readPair(C_VCDBitReader& reader, geometry::Point2<T>& pair, uint32_t width, bool isSigned = false) {
  for (T* value : {&pair.x, &pair.y}) {
    *value = static_cast<T>(signExtend(static_cast<int16_t>(reader.takeBits(width)), isSigned ? width : 0));
  }
}

template <class T>
void writePair(C_VCDBitWriter& writer, geometry::Point2<T> pair, uint32_t width) {
  writer.putBitsMasked(pair.x, width);
  writer.putBitsMasked(pair.y, width);
}

template <class T>
uint32_t unsignedWidth(geometry::Point2<T> pair) {
  return floorLog2(static_cast<uint16_t>(pair.x | pair.y)) + 1;
}

// The fewest bits that hold both values in two's complement.
uint32_t signedWidth(VCDTrajectoryPair pair) {
  return floorLog2(static_cast<uint16_t>((2 * pair.x ^ pair.x) | (2 * pair.y ^ pair.y))) + 1;
}

bool isNegative(VCDTrajectoryPair pair) { return pair.x < 0 || pair.y < 0; }

uint32_t firstPositionWidth(const Layout& layout, const CodedPoint& first) {
  const VCDTrajectoryPair center = layout.has(Centers) ? first.center : VCDTrajectoryPair();
  const VCDTrajectoryPair base = layout.hasBasePoints() ? first.base : VCDTrajectoryPair();
  const VCDTrajectoryPair corner = layout.has(Corners) ? first.corner : VCDTrajectoryPair();
  // Where the reader knows no sign, a negative value survives only at full width.
  if (layout.format != Format::Object2 && isNegative(corner)) return kCoordinateBits;
  if (layout.format == Format::Face && isNegative(center)) return kCoordinateBits;
  const bool spareBit = isNegative(center) || isNegative(base) || isNegative(corner);
  return std::min(std::max({signedWidth(center), signedWidth(base), signedWidth(corner)}) + spareBit, kCoordinateBits);
}

void readHeader(C_VCDBitReader& reader, VCDTrajectoryHeader& header, Layout& layout) {
  reader.readU32(header.m_objectId);
  reader.readU32(header.m_baseTime);
  reader.readU8(layout.content);
  reader.readBits(header.m_timeUnit, readWidth(reader, 5));
  reader.readBits16(header.m_coordinateScale, readWidth(reader, 4));
  reader.readBits16(header.m_tolerance, 4);
  if (layout.hasMotion()) reader.readBits8(layout.motionPrecision, 3);
  layout.chunks.time = readWidth(reader, 3);
  layout.chunks.splits = reader.takeBits(3);
  if (layout.hasPositions()) {
    layout.first.position = readWidth(reader, 4);
    layout.chunks.position = readWidth(reader, 3);
  }
  if (layout.has(BoxSizes)) {
    layout.first.boxSize = readWidth(reader, 4);
    layout.chunks.boxSize = readWidth(reader, 3);
  }
  if (layout.has(CenterOffsets)) {
    layout.first.offset = readWidth(reader, 4);
    layout.chunks.offset = reader.takeBits(3);
  }
  if (layout.has(PointFlags)) layout.chunks.flags = readWidth(reader, 3);
  if (layout.hasSizes()) layout.first.size = readWidth(reader, 5);
  if (layout.hasAux()) {
    layout.first.aux = readWidth(reader, 4);
    layout.chunks.aux = reader.takeBits(4);
  }
}

void writeHeader(C_VCDBitWriter& writer, const VCDTrajectoryHeader& header, const Layout& layout) {
  writer.putU32(header.m_objectId);
  writer.putU32(header.m_baseTime);
  writer.putU8(layout.content);
  writeWithWidth(writer, header.m_timeUnit, 5);
  writeWithWidth(writer, header.m_coordinateScale, 4);
  writer.putBits(header.m_tolerance, 4);
  if (layout.hasMotion()) writer.putBits(layout.motionPrecision, 3);
  writeWidth(writer, layout.chunks.time, 3);
  writer.putBits(layout.chunks.splits, 3);
  if (layout.hasPositions()) {
    writeWidth(writer, layout.first.position, 4);
    writeWidth(writer, layout.chunks.position, 3);
  }
  if (layout.has(BoxSizes)) {
    writeWidth(writer, layout.first.boxSize, 4);
    writeWidth(writer, layout.chunks.boxSize, 3);
  }
  if (layout.has(CenterOffsets)) {
    writeWidth(writer, layout.first.offset, 4);
    writer.putBits(layout.chunks.offset, 3);
  }
  if (layout.has(PointFlags)) writeWidth(writer, layout.chunks.flags, 3);
  if (layout.hasSizes()) writeWidth(writer, layout.first.size, 5);
  if (layout.hasAux()) {
    writeWidth(writer, layout.first.aux, 4);
    writer.putBits(layout.chunks.aux, 4);
  }
}

// Calls visit(chunk width, that field of every given point) in the order of a pass. The size, which follows, has
// rules of its own.
template <class Visit, class... Points>
void forEachChunkedField(const Layout& layout, bool withMotion, Visit visit, Points&... points) {
  const auto visitPair = [&](uint32_t width, auto pair) {
    visit(width, (points.*pair).x...);
    visit(width, (points.*pair).y...);
  };
  const VCDTrajectoryChunkWidths& chunks = layout.chunks;
  visit(chunks.time, points.time...);
  visit(chunks.splits, points.splits...);
  if (layout.has(Centers)) visitPair(chunks.position, &CodedPoint::center);
  if (layout.hasBasePoints()) visitPair(chunks.position, &CodedPoint::base);
  if (layout.has(Corners)) visitPair(chunks.position, &CodedPoint::corner);
  if (layout.has(BoxSizes)) visitPair(chunks.boxSize, &CodedPoint::boxSize);
  if (layout.has(CenterOffsets)) visitPair(chunks.offset, &CodedPoint::offset);
  if (withMotion) visitPair(chunks.motion, &CodedPoint::motion);
  if (layout.hasAux()) visitPair(chunks.aux, &CodedPoint::aux);
}

// A field takes part in the passes until all the bits of its type have travelled.
template <class Field>
bool isOpen(uint64_t pass, uint32_t width) {
  return width != 0 && pass * width < 8 * sizeof(Field);
}

void readPass(C_VCDBitReader& reader, const Layout& layout, uint64_t pass, CodedPoint& difference) {
  const auto readChunk = [&]<class Field>(uint32_t width, Field& value) {
    if (isOpen<Field>(pass, width)) value |= static_cast<Field>(reader.takeBits(width) << pass * width);
  };
  forEachChunkedField(layout, difference.hasMotion, readChunk, difference);
  if (layout.hasSizes()) reader.skipBits(layout.first.size);
}

// Gives whether another pass is needed.
bool writePass(C_VCDBitWriter& writer, const Layout& layout, uint64_t pass, CodedPoint& difference) {
  bool moreFollows = false;
  const auto writeChunk = [&]<class Field>(uint32_t width, Field& value) {
    if (!isOpen<Field>(pass, width)) return;
    if constexpr (std::is_signed_v<Field>) {
      moreFollows |= writeSignedChunk(writer, value, width);
    } else {
      writer.putBitsMasked(value, width);
      value >>= width;
      moreFollows |= value != 0;
    }
  };
  forEachChunkedField(layout, difference.hasMotion, writeChunk, difference);
  if (layout.hasSizes()) moreFollows |= writeUnsignedChunk(writer, difference.size, layout.first.size);
  return moreFollows;
}

// A bit that tells whether the value changes, and if so the new one.
template <class Field>
void readUpdate(C_VCDBitReader& reader, Field& value, uint32_t width) {
  if (reader.takeBool()) value = static_cast<Field>(reader.takeBits(width));
}

void writeUpdate(C_VCDBitWriter& writer, uint32_t previous, uint32_t value, uint32_t width) {
  writer.putBit(value != previous);
  if (value != previous) writer.putBitsMasked(value, width);
}

}  // namespace

CodedPoint readStart(C_VCDBitReader& reader, VCDTrajectoryHeader& header, Layout& layout, bool signedCenter) {
  readHeader(reader, header, layout);
  CodedPoint first;
  if (layout.has(Centers)) readPair(reader, first.center, layout.first.position, signedCenter);
  if (layout.hasBasePoints()) readPair(reader, first.base, layout.first.position, true);
  if (layout.has(Corners)) readPair(reader, first.corner, layout.first.position, layout.format == Format::Object2);
  if (layout.has(BoxSizes)) readPair(reader, first.boxSize, layout.first.boxSize);
  if (layout.has(CenterOffsets)) readPair(reader, first.offset, layout.first.offset, true);
  if (layout.has(PointFlags)) reader.readBits8(first.flags, layout.chunks.flags);
  if (layout.hasMotion()) {
    first.hasMotion = reader.takeBool();
    if (first.hasMotion) readPair(reader, first.motion, readWidth(reader, 4), true);
    layout.chunks.motion = readWidth(reader, 3);
  }
  if (layout.hasSizes()) reader.skipBits(layout.first.size);
  if (layout.hasAux()) {
    first.auxCode = reader.takeBits(kAuxCodeBits);
    readPair(reader, first.aux, layout.first.aux);
  }
  return first;
}

void writeStart(C_VCDBitWriter& writer, const VCDTrajectoryHeader& header, const Layout& layout,
                const CodedPoint& first) {
  writeHeader(writer, header, layout);
  if (layout.has(Centers)) writePair(writer, first.center, layout.first.position);
  if (layout.hasBasePoints()) writePair(writer, first.base, layout.first.position);
  if (layout.has(Corners)) writePair(writer, first.corner, layout.first.position);
  if (layout.has(BoxSizes)) writePair(writer, first.boxSize, layout.first.boxSize);
  if (layout.has(CenterOffsets)) writePair(writer, first.offset, layout.first.offset);
  if (layout.has(PointFlags)) writer.putBitsMasked(first.flags, layout.chunks.flags);
  if (layout.hasMotion()) {
    writer.putBit(first.hasMotion);
    if (first.hasMotion) {
      writeWidth(writer, signedWidth(first.motion), 4);
      writePair(writer, first.motion, signedWidth(first.motion));
    }
    writeWidth(writer, layout.chunks.motion, 3);
  }
  if (layout.hasSizes()) writer.putBits(first.size, layout.first.size);
  if (layout.hasAux()) {
    writer.putBitsMasked(first.auxCode, kAuxCodeBits);
    writePair(writer, first.aux, layout.first.aux);
  }
}

void readNextPoint(C_VCDBitReader& reader, const Layout& layout, CodedPoint& point) {
  CodedPoint difference;
  point.hasMotion = difference.hasMotion = layout.hasMotion() && reader.takeBool();
  uint64_t passes = 0;
  do {
    readPass(reader, layout, passes++, difference);
  } while (reader.takeBool());
  if (layout.has(PointFlags)) readUpdate(reader, point.flags, layout.chunks.flags);
  if (layout.hasAux()) readUpdate(reader, point.auxCode, kAuxCodeBits);

  const auto apply = [&]<class Field>(uint32_t width, Field& value, Field change) {
    if constexpr (std::is_signed_v<Field>) change = signExtend(change, passes * width);
    value += change;
  };
  forEachChunkedField(layout, point.hasMotion, apply, point, difference);
  point.splits = difference.splits;
}

void writeNextPoint(C_VCDBitWriter& writer, const Layout& layout, const CodedPoint& previous, const CodedPoint& point) {
  CodedPoint difference = point;
  difference.hasMotion = layout.hasMotion() && point.hasMotion;
  const auto subtract = [](uint32_t /*width*/, auto& value, auto before) { value -= before; };
  forEachChunkedField(layout, difference.hasMotion, subtract, difference, previous);
  difference.splits = point.splits;
  difference.size -= previous.size;

  if (layout.hasMotion()) writer.putBit(point.hasMotion);
  bool moreFollows = true;
  for (uint64_t pass = 0; moreFollows; ++pass) {
    moreFollows = writePass(writer, layout, pass, difference);
    writer.putBit(moreFollows);
  }
  if (layout.has(PointFlags)) writeUpdate(writer, previous.flags, point.flags, layout.chunks.flags);
  if (layout.hasAux()) writeUpdate(writer, previous.auxCode, point.auxCode, kAuxCodeBits);
}

Layout::FirstWidths firstWidthsFor(const Layout& layout, const CodedPoint& first) {
  const bool spareOffsetBit = layout.format != Format::Face && isNegative(first.offset);
  return {.position = firstPositionWidth(layout, first),
          .boxSize = unsignedWidth(first.boxSize),
          .offset = std::min(signedWidth(first.offset) + spareOffsetBit, kCoordinateBits),
          .aux = unsignedWidth(first.aux),
          .size = floorLog2(first.size) + 1};
}

uint32_t leastBitsPerPoint(const Layout& layout) {
  constexpr uint32_t kContinuationBit = 1;
  uint32_t bits = kContinuationBit + layout.hasMotion() + layout.has(PointFlags) + layout.hasAux();
  const CodedPoint unchanged;
  const auto addChunk = [&](uint32_t width, auto /*value*/) { bits += width; };
  forEachChunkedField(layout, false, addChunk, unchanged);
  return bits + (layout.hasSizes() ? layout.first.size : 0);
}

bool writeSignedChunk(C_VCDBitWriter& writer, int16_t& value, uint32_t width) {
  writer.putBitsMasked(value, width);
  const int32_t fromSignBit = value >> (width - 1);
  value = static_cast<int16_t>(fromSignBit >> 1);
  return fromSignBit != 0 && fromSignBit != -1;
}

bool writeUnsignedChunk(C_VCDBitWriter& writer, uint32_t& value, uint32_t width) {
  writer.putBitsMasked(value, width);
  const uint32_t fromTopBit = value >> (width - 1);
  value = fromTopBit >> 1;
  return fromTopBit != 0;
}

}  // namespace trajectory_wire
