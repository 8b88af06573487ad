/*
 * Reads and writes the payloads for frame size, layer and clock times, camera position, crowd
 * density and cell tables. Small records are built from a braced list in wire order and stored
 * only if the reads succeeded. Helpers mirror the pan and swap the halves of 64-bit times on the
 * way. Where flags, the remaining length or a field width decide the layout, that is settled
 * before the fields that depend on it are read.
 */
#include "ruleengine/vcd/stream/payloads/frame.h"

#include <algorithm>

#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint32_t kFullTurn = 36000;  // in 1/100 degree

// Pan travels mirrored, with 0 staying 0.
uint16_t mirrorPan(uint16_t pan) { return pan == 0 ? 0 : static_cast<uint16_t>(kFullTurn - pan); }

// Rotating by 32 bits swaps the halves, and doing it twice restores the value, so the same step
// serves reading and writing.
uint64_t takeU64LowFirst(C_VCDBitReader& reader) { return std::rotl(reader.takeU64(), 32); }
bool putU64LowFirst(C_VCDBitWriter& writer, uint64_t value) { return writer.putU64(std::rotl(value, 32)); }

// The low half that a time of the short layer information gets.
constexpr uint64_t kShortTimeLowHalf = 0xFFC00000;

constexpr uint32_t kDensityBits = 7;

}  // namespace

bool decodeVCDFrameInfo(C_VCDBitReader& reader, VCDFrameInfo& info) {
  return storeIfRead(reader, info, {reader.takeU16(), reader.takeU16(), reader.takeU16()});
}

bool decodeVCDFrameInfoExt(C_VCDBitReader& reader, VCDFrameInfo& info) {
  // The first call resets `extra` to 0, which stands if the payload ends there. A single byte left
  // over fails, with the size already stored.
  return decodeVCDFrameInfo(reader, info) && (reader.bytesLeft() == 0 || reader.readU16(info.extra));
}

bool encodeVCDFrameInfo(C_VCDBitWriter& writer, const VCDFrameInfo& info) {
  writer.putU16(info.skip);
  writer.putU16(info.width);
  writer.putU16(info.height);
  if (info.extra != 0) writer.putU16(info.extra);
  return writer.isOk();
}

bool decodeVCDLayerInfo(C_VCDBitReader& reader, VCDLayerInfo& info) {
  return storeIfRead(reader, info, {reader.takeU16(), reader.takeU32(), reader.takeU32()});
}

bool encodeVCDLayerInfo(C_VCDBitWriter& writer, const VCDLayerInfo& info) {
  return writer.putU16(info.packetCounter) && writer.putU32(info.endTime) && writer.putU32(info.duration);
}

bool decodeVCDLayerTimes(C_VCDBitReader& reader, VCDLayerTimes& times) {
  const uint16_t packetCounter = reader.takeU16();
  // The exact number of bytes left tells the forms apart: 16 for two long times, 8 for two short
  // ones. Other lengths are refused, so these reads need no check afterwards.
  if (reader.bytesLeft() == 2 * sizeof(uint64_t)) {
    times = {packetCounter, takeU64LowFirst(reader), takeU64LowFirst(reader)};
    return true;
  }
  if (reader.bytesLeft() != 2 * sizeof(uint32_t)) return false;
  const uint32_t end = reader.takeU32();
  // The short form carries the end and the duration: 1000 and 300 give a start of 700. The
  // subtraction wraps modulo 2^32, like the tick counter.
  const uint32_t start = end - reader.takeU32();
  // Both times get the same low half, so it cancels out in their difference.
  times = {packetCounter, uint64_t{start} << 32 | kShortTimeLowHalf, uint64_t{end} << 32 | kShortTimeLowHalf};
  return true;
}

bool encodeVCDLayerTimes(C_VCDBitWriter& writer, const VCDLayerTimes& times) {
  return writer.putU16(times.packetCounter) && putU64LowFirst(writer, times.startTime) &&
         putU64LowFirst(writer, times.endTime);
}

bool decodeVCDSyncPoint(C_VCDBitReader& reader, VCDSyncPoint& point) {
  return storeIfRead(reader, point, {reader.takeU32(), reader.takeU64()});
}

bool encodeVCDSyncPoint(C_VCDBitWriter& writer, const VCDSyncPoint& point) {
  return writer.putU32(point.rtpTime) && writer.putU64(point.time);
}

C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const VCDSyncPoint& point) {
  return insertWith(encodeVCDSyncPoint, writer, point);
}

bool decodeVCDSyncPointLowFirst(C_VCDBitReader& reader, VCDSyncPoint& point) {
  return storeIfRead(reader, point, {reader.takeU32(), takeU64LowFirst(reader)});
}

bool encodeVCDSyncPointLowFirst(C_VCDBitWriter& writer, const VCDSyncPoint& point) {
  return writer.putU32(point.rtpTime) && putU64LowFirst(writer, point.time);
}

bool decodeVCDDomeInfo(C_VCDBitReader& reader, VCDDomeInfo& info) {
  // Starts from the caller's record because storeIfRead replaces all of it, including the fields
  // that do not travel.
  VCDDomeInfo read = info;
  read.flags = reader.takeU8();
  if (read.hasPosition()) {
    // Mirroring is its own inverse, so 9000 becomes 27000 here and 9000 again in the encoder. Only
    // a full turn of 36000 does not come back, as it turns into 0.
    read.pan = mirrorPan(reader.takeU16());
    read.tilt = reader.takeU16();
    read.zoom = reader.takeU16();
  }
  if (read.flags & VCDDomeInfo::kHasExtraValue) read.extraValue = reader.takeU16();
  read.mode = reader.takeU8();
  return storeIfRead(reader, info, read);
}

// The flags must match the fields that are meant to travel, since they alone set the layout: 0xC0
// gives 10 bytes, 0 just the flags and the mode.
bool encodeVCDDomeInfo(C_VCDBitWriter& writer, const VCDDomeInfo& info) {
  writer.putU8(info.flags);
  if (info.hasPosition()) {
    writer.putU16(mirrorPan(info.pan));
    writer.putU16(info.tilt);
    writer.putU16(info.zoom);
  }
  if (info.flags & VCDDomeInfo::kHasExtraValue) writer.putU16(info.extraValue);
  writer.putU8(info.mode);
  return writer.isOk();
}

bool decodeVCDPtzInfos(C_VCDBitReader& reader, VCDPtzInfos& infos) {
  infos.count = 0;
  uint32_t count = 0;
  // The check for errors ends the loop after a cut entry.
  while (reader.bytesLeft() > 0 && reader.isOk()) {
    if (count == infos.entries.size()) return false;
    infos.entries[count++] = {reader.takeU32(), mirrorPan(reader.takeU16()), reader.takeU16(), reader.takeU16()};
  }
  // The count was set to 0 at the start and is stored only here, so a failed read leaves an empty
  // list.
  return storeIfRead(reader, infos.count, count);
}

bool encodeVCDPtzInfos(C_VCDBitWriter& writer, const VCDPtzInfos& infos) {
  if (infos.count > infos.entries.size()) return false;
  for (const VCDPtzInfos::Entry& entry : std::span(infos.entries).first(infos.count)) {
    writer.putU32(entry.id);
    writer.putU16(entry.pan);
    writer.putU16(entry.tilt);
    writer.putU16(entry.zoom);
  }
  return writer.isOk();
}

bool decodeVCDCrowdDensity(C_VCDBitReader& reader, VCDCrowdDensity& density) {
  VCDCrowdDensity read = {.count = reader.takeU8()};
  if (read.count > read.areas.size()) return false;
  // An area takes 1 + 7 bits, a whole byte, so no alignment is needed behind the list.
  for (VCDCrowdDensity::Area& area : std::span(read.areas).first(read.count)) {
    reader.readBool(area.valid);
    reader.readBits8(area.value, kDensityBits);
  }
  return storeIfRead(reader, density, read);
}

bool encodeVCDCrowdDensity(C_VCDBitWriter& writer, const VCDCrowdDensity& density) {
  if (density.count > density.areas.size()) return false;
  writer.putU8(density.count);
  for (const VCDCrowdDensity::Area& area : std::span(density.areas).first(density.count)) {
    writer.putBit(area.valid);
    writer.putBitsMasked(area.value, kDensityBits);
  }
  return writer.isOk();
}

bool decodeVCDCellTable(C_VCDBitReader& reader, VCDCellTable& table) {
  // This one width holds for the columns, the rows and the four layout fields; the value behind
  // them has a fixed 16 bits.
  const uint32_t width = reader.takeNibbleWidth();
  reader.alignByte();
  reader.readBits16(table.columns, width);
  reader.readBits16(table.rows, width);
  for (uint16_t& field : table.layout) reader.readBits16(field, width);
  reader.readU16(table.value);
  // Widened before multiplying, as the product of two large 16-bit numbers would overflow an int.
  const size_t count = size_t{table.columns} * table.rows;
  // Both limits count: a grid of 100 x 91 = 9100 cells is refused even if the caller has room for
  // it.
  if (reader.hasError() || count > std::min<size_t>(VCDCellTable::kMaxCells, table.cells.size())) return false;
  // Cells are packed at 17 bits each without padding, so the reader is aligned only once, after
  // the last one.
  for (VCDCellTable::Cell& cell : table.cells.first(count)) {
    reader.readBool(cell.flag);
    reader.readBits8(cell.first, 8);
    reader.readBits8(cell.second, 8);
  }
  reader.alignByte();
  return reader.isOk();
}
