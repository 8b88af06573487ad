/*
 * Reads and writes the uncompressed map payloads, and reads the headers of the compressed ones. An
 * uncompressed payload is a header with a grid of variable field width, then the cells in row
 * order, padded to a whole byte. Decoders read the header into locals, store it once it has passed
 * the checks and then fill the cells. Encoders follow the same order of fields and alignments, so
 * both halves of a pair must change together. An encoder that gives false may already have put
 * part of the payload into the writer.
 */
#include "ruleengine/vcd/maps/map_payloads.h"

#include <bit>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/log.h"

namespace {

// A grid travels as its six fields in 4 x n bits each, behind a code that holds n - 1.
constexpr uint32_t kGridCodeBits = 2;
// Three bits allow grid fields of up to 32 bits, the two bits of the other maps up to 16.
constexpr uint32_t kMotionGridCodeBits = 3;
// The order here is the order of travel for readGrid() and writeGrid() alike.
constexpr std::array kGridFields = {&VCDMapGrid::columns,    &VCDMapGrid::rows,    &VCDMapGrid::cellWidth,
                                    &VCDMapGrid::cellHeight, &VCDMapGrid::originX, &VCDMapGrid::originY};

constexpr uint32_t kVectorBits = 9;
constexpr uint32_t kSpeedUnitBits = 13;
constexpr uint32_t kFieldWidthBits = 4;
constexpr uint32_t kScaleBits = 14;

// Checks nothing itself. After a cut the values mean nothing, so callers must ask the reader for
// errors before they use the grid.
VCDMapGrid readGrid(C_VCDBitReader& reader, uint32_t codeBits) {
  VCDMapGrid grid;
  const uint32_t width = reader.takeNibbleWidth(codeBits);
  for (const auto field : kGridFields) grid.*field = reader.takeBits(width);
  return grid;
}

bool writeGrid(C_VCDBitWriter& writer, const VCDMapGrid& grid, uint32_t codeBits) {
  // The OR of all fields is as wide as the largest one, and the 1 gives a grid of zeros a width as
  // well. If the largest is 720, 10 bits are needed: the code is (10 - 1) / 4 = 2, so a field
  // takes 12 bits, and the grid 2 + 6 x 12 = 74 with a 2-bit code.
  uint32_t usedBits = 1;
  for (const auto field : kGridFields) usedBits |= grid.*field;
  const uint32_t code = (std::bit_width(usedBits) - 1) / 4;
  // A field of 70000 needs 17 bits and so code 4, which 2 code bits cannot hold but 3 can.
  if (!grid.isWithinLimits() || code >> codeBits != 0) return false;
  writer.putBits(code, codeBits);
  for (const auto field : kGridFields) writer.putBits(grid.*field, 4 * (code + 1));
  return writer.isOk();
}

bool acceptGrid(const VCDMapGrid& grid, const char* mapName) {
  if (grid.isWithinLimits()) return true;
  vcaLog("%s dimensions are incorrect X: %u, Y: %u\n", mapName, grid.columns, grid.rows);
  return false;
}

template <class Cursor>
bool finish(Cursor& cursor) {
  cursor.alignByte();
  return cursor.isOk();
}

}  // namespace

bool decodeVCDMotionMap(C_VCDBitReader& reader, VCDMotionMap& map) {
  const bool hasByteCells = reader.takeBool();
  const VCDMapGrid grid = readGrid(reader, kMotionGridCodeBits);
  if (reader.hasError() || !acceptGrid(grid, "motion map")) return false;
  map.grid = grid;
  map.hasByteCells = hasByteCells;
  // Byte cells start on a byte boundary, while bit cells follow the header directly.
  if (hasByteCells) reader.alignByte();
  grid.forEachCell([&](uint32_t x, uint32_t y) { reader.readBits8(map.cell(x, y), hasByteCells ? 8 : 1); });
  return finish(reader);
}

bool encodeVCDMotionMap(C_VCDBitWriter& writer, const VCDMotionMap& map) {
  writer.putBit(map.hasByteCells);
  if (!writeGrid(writer, map.grid, kMotionGridCodeBits)) return false;
  if (map.hasByteCells) {
    writer.alignByte();
    map.grid.forEachCell([&](uint32_t x, uint32_t y) { writer.putU8(map.cell(x, y)); });
  } else {
    // A cell of 7 travels as 1 here; the byte form keeps its value.
    map.grid.forEachCell([&](uint32_t x, uint32_t y) { writer.putBit(map.cell(x, y) != 0); });
  }
  return finish(writer);
}

bool decodeVCDBlockTrackingMap(C_VCDBitReader& reader, VCDBlockTrackingMap& map) {
  const VCDMapGrid grid = readGrid(reader, kGridCodeBits);
  if (reader.hasError() || !acceptGrid(grid, "block tracking map")) return false;
  map.grid = grid;
  reader.alignByte();
  grid.forEachCell([&](uint32_t x, uint32_t y) {
    // Cells behind a cut keep what the map held before, unlike in the polar map.
    if (reader.hasError()) return;
    const uint32_t i = VCDMapGrid::cellIndex(x, y);
    // 1 + 9 + 9 + 13 bits make 32 per cell, so after the alignment above the cells stay on byte
    // boundaries.
    map.flags[i] = reader.takeBool();
    map.dx[i] = static_cast<int16_t>(reader.takeSignedBits(kVectorBits));
    map.dy[i] = static_cast<int16_t>(reader.takeSignedBits(kVectorBits));
    map.speedUnit[i] = static_cast<uint16_t>(reader.takeBits(kSpeedUnitBits));
  });
  return finish(reader);
}

bool encodeVCDBlockTrackingMap(C_VCDBitWriter& writer, const VCDBlockTrackingMap& map) {
  if (!writeGrid(writer, map.grid, kGridCodeBits)) return false;
  writer.alignByte();
  map.grid.forEachCell([&](uint32_t x, uint32_t y) {
    const uint32_t i = VCDMapGrid::cellIndex(x, y);
    writer.putBit(map.flags[i] & 1);
    // The low 9 bits hold -256 to 255 in two's complement; 300 would read back as -212.
    writer.putBitsMasked(map.dx[i], kVectorBits);
    writer.putBitsMasked(map.dy[i], kVectorBits);
    writer.putBitsMasked(map.speedUnit[i], kSpeedUnitBits);
  });
  return finish(writer);
}

bool decodeVCDBlockTrackingMapPolar(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map) {
  const VCDMapGrid grid = readGrid(reader, kGridCodeBits);
  const auto levelBits = static_cast<uint8_t>(reader.takeBits(kFieldWidthBits));
  const auto directionBits = static_cast<uint8_t>(reader.takeBits(kFieldWidthBits));
  const auto scale = static_cast<uint16_t>(reader.takeBits(kScaleBits));
  // VCDPolarCell has fixed fields for level and direction, so other widths are refused although
  // the header could express them.
  if (reader.hasError() || levelBits != VCDPolarCell::kLevelBits || directionBits != VCDPolarCell::kDirectionBits) {
    return false;
  }
  if (!acceptGrid(grid, "block tracking map polar")) return false;
  map.grid = grid;
  map.levelBits = levelBits;
  map.directionBits = directionBits;
  map.scale = scale;
  reader.alignByte();
  // Behind a cut the cells become absent, so that no flow of an earlier frame lingers.
  grid.forEachCell([&](uint32_t x, uint32_t y) {
    map.cell(x, y) = {};
    map.setAlarm(x, y, false);
    if (reader.hasError() || !reader.takeBool()) return;
    const bool alarm = reader.takeBool();
    const uint32_t level = reader.takeBits(levelBits);
    const uint32_t direction = reader.takeBits(directionBits);
    // A cell cut in the middle stays absent instead of taking half-read values.
    if (reader.hasError()) return;
    map.cell(x, y) = {direction, level};
    map.setAlarm(x, y, alarm);
  });
  return finish(reader);
}

bool encodeVCDBlockTrackingMapPolar(C_VCDBitWriter& writer, const VCDBlockTrackingMapPolar& map) {
  // The OR tests both widths at once, as a value above 15 in either leaves a bit after the shift.
  // The scale may go up to 16383. This runs before anything is written.
  if ((map.levelBits | map.directionBits) >> kFieldWidthBits != 0 || map.scale >> kScaleBits != 0) return false;
  if (!writeGrid(writer, map.grid, kGridCodeBits)) return false;
  writer.putBits(map.levelBits, kFieldWidthBits);
  writer.putBits(map.directionBits, kFieldWidthBits);
  writer.putBits(map.scale, kScaleBits);
  writer.alignByte();
  map.grid.forEachCell([&](uint32_t x, uint32_t y) {
    const VCDPolarCell cell = map.cell(x, y);
    writer.putBit(cell.isPresent());
    // An absent cell takes 1 bit, a present one 1 + 1 + 2 + 5 = 9 with the default widths. The
    // alarm bit of an absent cell does not travel and reads back as clear.
    if (!cell.isPresent()) return;
    writer.putBit(map.hasAlarm(x, y));
    writer.putBitsMasked(cell.level(), map.levelBits);
    writer.putBitsMasked(cell.direction(), map.directionBits);
  });
  return finish(writer);
}

bool decodeVCDCompressedMotionMapHeader(C_VCDBitReader& reader, VCDMapGrid& grid) {
  // Two code bits, where the uncompressed motion map has three. The caller's grid is overwritten
  // even if the result is false.
  grid = readGrid(reader, kGridCodeBits);
  return finish(reader);
}

bool decodeVCDCompressedPolarMapHeader(C_VCDBitReader& reader, VCDMapGrid& grid) {
  grid = readGrid(reader, kGridCodeBits);
  // Field widths and scale, as in the uncompressed form. The compressed cells do not depend on them.
  reader.skipBits(2 * kFieldWidthBits + kScaleBits);
  return finish(reader);
}
