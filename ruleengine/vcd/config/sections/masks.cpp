/*
 * Translates grids, polygons and regions between bit streams and fixed-size records. Polygons and
 * regions share the outline code for their points and travel in counted lists, for which
 * decodeList and writeList call a function per item. A sensitivity mask is a grid header followed
 * by one bit per cell, and a sensitive area chooses between such a mask and polygons by its first
 * flag. Lists and grids that exceed their room are refused, while surplus outline points are
 * skipped.
 */
#include "ruleengine/vcd/config/sections/masks.h"

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr uint32_t kExtensionSize = 4;
constexpr uint32_t kPolygonPointBits = 6;
constexpr uint32_t kPolygonReservedBits = 7;
constexpr uint8_t kRegionPointMask = 0x7F;
constexpr uint8_t kEntrySizeMask = 0x0F;

bool gridLayout(auto& io, auto& grid) {
  // The cell count is known once the fields are in: 64 by 64 gives 4096 and is refused, 64 by 63
  // passes.
  return wire::fields(io, grid.cols, grid.rows, grid.cellWidth, grid.cellHeight, grid.marginX, grid.marginY) &&
         grid.cellCount() < VCAConfigSensitivityMask::kGridBits;
}

bool decodePolygon(C_VCDBitReader& reader, VCAConfigPolygon& polygon) {
  uint8_t pointsMinus3 = 0;
  // The head takes 16 bits: 1 + 1 + 6 + 1 + 7. A count of 17 announces 20 points; 16 are stored,
  // and readPoints skips the 16 bytes of the other 4.
  return wire::flags(reader, polygon.active, polygon.flag1) && wire::bits(reader, pointsMinus3, kPolygonPointBits) &&
         wire::flags(reader, polygon.flag2) && reader.skipBits(kPolygonReservedBits) &&
         polygon.readPoints(reader, pointsMinus3);
}

bool writePolygon(C_VCDBitWriter& writer, const VCAConfigPolygon& polygon) {
  return wire::flags(writer, polygon.active, polygon.flag1) &&
         wire::bits(writer, polygon.usedPointsMinus3(), kPolygonPointBits) && wire::flags(writer, polygon.flag2) &&
         wire::bits(writer, polygon.reserved, kPolygonReservedBits) && polygon.writePoints(writer);
}

bool regionKindLayout(auto& io, auto& region) {
  return wire::bits(io, region.kind, 4) && wire::bits(io, region.entryCount, 4);
}

bool decodeRegion(C_VCDBitReader& reader, VCAConfigRegion& region) {
  uint8_t pointsMinus3 = 0;
  // The top bit of the count byte is dropped: 0x85 announces 5, hence 8 points.
  if (!reader.readU8(pointsMinus3) || !regionKindLayout(reader, region) ||
      !region.readPoints(reader, pointsMinus3 & kRegionPointMask)) {
    return false;
  }
  // The entries carry no total length, so it is worked out on the unread bytes before they are
  // copied.
  const uint16_t length = regionEntriesLength(reader.remaining(), region.entryCount, region.entries.size());
  return length != kEntriesTooLong && reader.readRaw(region.entries.data(), length);
}

template <class Item>
bool decodeList(C_VCDBitReader& reader, VCAConfigItemList<Item>& list, bool (*decodeItem)(C_VCDBitReader&, Item&)) {
  list.clear();
  uint8_t count = 0;
  if (!reader.readU8(count)) return false;
  while (list.count() < count) {
    // append counts the item before it is decoded, so after a failure the last one may be
    // incomplete. A count of 17 fails at the null that append then returns.
    Item* item = list.append();
    if (!item || !decodeItem(reader, *item)) return false;
  }
  return true;
}

template <class Item>
bool writeList(C_VCDBitWriter& writer, const VCAConfigItemList<Item>& list,
               bool (*writeItem)(C_VCDBitWriter&, const Item&)) {
  return writer.putU8(list.count()) &&
         std::ranges::all_of(list.items(), [&](const Item& item) { return writeItem(writer, item); });
}

}  // namespace

bool decodeMaskCells(C_VCDBitReader& reader, VCAConfigSensitivityMask& mask, uint8_t cols, uint8_t rows) {
  const size_t cells = size_t{cols} * rows;
  // Checked before the mask is touched; the second test makes sure that takeBool has a bit for
  // each cell.
  if (cells > VCAConfigSensitivityMask::kGridBits || cells > reader.bitsLeft()) return false;
  mask.cols = cols;
  mask.rows = rows;
  mask.grid = {};
  for (size_t cell = 0; cell < cells; ++cell) assignBit(mask.grid, cell, reader.takeBool());
  return wire::align(reader);
}

bool writeMaskCells(C_VCDBitWriter& writer, const VCAConfigSensitivityMask& mask) {
  if (mask.cellCount() > VCAConfigSensitivityMask::kGridBits) return false;
  for (size_t cell = 0; cell < mask.cellCount(); ++cell) {
    if (!writer.putBit(testBit(mask.grid, cell))) return false;
  }
  return wire::align(writer);
}

bool decodeVCAConfigSensitivityMask(C_VCDBitReader& reader, VCAConfigSensitivityMask& mask, MaskForm form) {
  CellGridLayout grid;
  if (!gridLayout(reader, grid) || !decodeMaskCells(reader, mask, grid.cols, grid.rows)) return false;
  // decodeMaskCells sets cols and rows; this brings in the cell sizes and margins as well.
  static_cast<CellGridLayout&>(mask) = grid;
  mask.extension1 = 0;
  mask.extension2 = 0;
  const bool extended = form == MaskForm::Extended && reader.bytesLeft() >= kExtensionSize;
  return wire::fieldsIf(extended, reader, mask.extension1, mask.extension2);
}

bool writeVCAConfigSensitivityMask(C_VCDBitWriter& writer, const VCAConfigSensitivityMask& mask, MaskForm form) {
  // When one extension word is 0, the other is not written either.
  const bool extended = form == MaskForm::Extended && mask.hasExtension();
  return gridLayout(writer, mask) && writeMaskCells(writer, mask) &&
         wire::fieldsIf(extended, writer, mask.extension1, mask.extension2);
}

uint16_t regionEntriesLength(std::span<const uint8_t> entries, size_t count, size_t limit) {
  limit = std::min(limit, entries.size());
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) {
    // The header byte must lie inside the limit before it is read. A header of 0x12 has 2 in its
    // low bits and so takes 3 bytes; with 0x00 behind it, two entries take 4.
    if (length >= limit) return kEntriesTooLong;
    length += 1 + (entries[length] & kEntrySizeMask);
  }
  // The last entry may reach past the limit, which the loop does not notice.
  return length <= limit ? static_cast<uint16_t>(length) : kEntriesTooLong;
}

bool writeVCAConfigRegion(C_VCDBitWriter& writer, const VCAConfigRegion& region) {
  // Measured before anything is written, so a region with broken entries adds nothing to the
  // output.
  const uint16_t length = regionEntriesLength(region.entries, region.entryCount, region.entries.size());
  return length != kEntriesTooLong && writer.putU8(region.usedPointsMinus3()) && regionKindLayout(writer, region) &&
         region.writePoints(writer) && writer.putData(region.entries.data(), length);
}

bool decodeVCAConfigPolygonList(C_VCDBitReader& reader, VCAConfigPolygonList& list) {
  return decodeList(reader, list, decodePolygon);
}
bool writeVCAConfigPolygonList(C_VCDBitWriter& writer, const VCAConfigPolygonList& list) {
  return writeList(writer, list, writePolygon);
}

bool decodeVCAConfigRegionList(C_VCDBitReader& reader, VCAConfigRegionList& list) {
  return decodeList(reader, list, decodeRegion);
}
bool writeVCAConfigRegionList(C_VCDBitWriter& writer, const VCAConfigRegionList& list) {
  return writeList(writer, list, writeVCAConfigRegion);
}

bool decodeVCAConfigSensitiveArea(C_VCDBitReader& reader, VCAConfigSensitiveArea& area) {
  // Aligning skips the rest of the flag byte. When polygons follow, mask keeps its former content,
  // so isPolygon must be asked first.
  if (!wire::flags(reader, area.isPolygon, area.hasExtra) || !wire::align(reader)) return false;
  area.polygons.clear();
  return (area.isPolygon ? decodeVCAConfigPolygonList(reader, area.polygons)
                         : decodeVCAConfigSensitivityMask(reader, area.mask, MaskForm::Plain)) &&
         wire::fieldsIf(area.hasExtra, reader, area.extra1, area.extra2);
}

bool writeVCAConfigSensitiveArea(C_VCDBitWriter& writer, const VCAConfigSensitiveArea& area) {
  // Both pairs of words would stand right behind the cells, so the mask's own gives way to the
  // extras.
  const MaskForm form = area.hasExtra ? MaskForm::Plain : MaskForm::Extended;
  return wire::flags(writer, area.isPolygon, area.hasExtra) && wire::align(writer) &&
         (area.isPolygon ? writeVCAConfigPolygonList(writer, area.polygons)
                         : writeVCAConfigSensitivityMask(writer, area.mask, form)) &&
         wire::fieldsIf(area.hasExtra, writer, area.extra1, area.extra2);
}

bool writeVCAConfigGlobalPrivacyMask(C_VCDBitWriter& writer, const VCAConfigGlobalPrivacyMask& mask) {
  return writer.putU8(mask.options) && writeVCAConfigPolygonList(writer, mask.polygons);
}
