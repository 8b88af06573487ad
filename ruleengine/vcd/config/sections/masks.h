#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/config/bit_arrays.h"
#include "ruleengine/vcd/config/nerux_format.h"
#include "ruleengine/vcd/config/sections/config_point.h"

// The ways in which sections mark parts of the picture: cell grids, polygons and regions.

// A grid of cells, a set bit marking a sensitive one.
struct VCAConfigSensitivityMask : CellGridLayout {
  static constexpr size_t kGridBits = 4096;

  std::array<uint8_t, kGridBits / 8> grid{};  // row after row
  uint16_t extension1 = 0;
  uint16_t extension2 = 0;

  bool hasExtension() const { return extension1 != 0 && extension2 != 0; }
  // The cell must lie inside the grid.
  bool testCell(uint32_t x, uint32_t y) const { return testBit(grid, y * cols + x); }
  void setCell(uint32_t x, uint32_t y, bool value = true) { assignBit(grid, y * cols + x, value); }

  bool operator==(const VCAConfigSensitivityMask&) const = default;
};

// The extension words can only be told from other fields at the end of a payload.
enum class MaskForm { Plain, Extended };

// A mask of kGridBits cells or more is refused.
bool decodeVCAConfigSensitivityMask(C_VCDBitReader& reader, VCAConfigSensitivityMask& mask, MaskForm form);
bool writeVCAConfigSensitivityMask(C_VCDBitWriter& writer, const VCAConfigSensitivityMask& mask, MaskForm form);

// Only the cells, completed to a byte. Reading takes the grid's size from the argument and gives it to the mask.
bool decodeMaskCells(C_VCDBitReader& reader, VCAConfigSensitivityMask& mask, uint8_t cols, uint8_t rows);
bool writeMaskCells(C_VCDBitWriter& writer, const VCAConfigSensitivityMask& mask);

// A closed outline. Points beyond its room are dropped, in both directions.
template <size_t MaxPoints>
struct VCAConfigOutline {
  static constexpr uint8_t kMinPoints = 3;
  static constexpr uint8_t kMaxPointsMinus3 = MaxPoints - kMinPoints;

  uint8_t pointsMinus3 = 0;
  std::array<VCAConfigPoint, MaxPoints> points{};

  uint8_t usedPointsMinus3() const { return std::min(pointsMinus3, kMaxPointsMinus3); }
  std::span<const VCAConfigPoint> usedPoints() const {
    return std::span(points).first(usedPointsMinus3() + kMinPoints);
  }

  // Reads as many points as a section announces.
  bool readPoints(C_VCDBitReader& reader, uint8_t announcedMinus3) {
    pointsMinus3 = std::min(announcedMinus3, kMaxPointsMinus3);
    points = {};
    for (VCAConfigPoint& point : std::span(points).first(pointsMinus3 + kMinPoints)) {
      if (!reader.readU16(point.x) || !reader.readU16(point.y)) return false;
    }
    return reader.skipBytes((announcedMinus3 - pointsMinus3) * 2 * sizeof(uint16_t));
  }

  bool writePoints(C_VCDBitWriter& writer) const {
    for (const VCAConfigPoint& point : usedPoints()) {
      if (!writer.putU16(point.x) || !writer.putU16(point.y)) return false;
    }
    return true;
  }

  bool operator==(const VCAConfigOutline&) const = default;
};

struct VCAConfigPolygon : VCAConfigOutline<16> {
  bool active = false;
  bool flag1 = false;
  bool flag2 = false;
  uint8_t reserved = 0;  // 7 bits that are written but not read

  bool operator==(const VCAConfigPolygon&) const = default;
};

struct VCAConfigRegion : VCAConfigOutline<16> {
  uint8_t kind = 0;        // 4 bits
  uint8_t entryCount = 0;  // 4 bits
  // Back to back: a header byte, then as many bytes as its low 4 bits say.
  std::array<uint8_t, 65> entries{};

  bool operator==(const VCAConfigRegion&) const = default;
};

// The bytes that the first `count` entries of a region take, or kEntriesTooLong when that is more than `limit`.
inline constexpr uint16_t kEntriesTooLong = 0xFFFF;
uint16_t regionEntriesLength(std::span<const uint8_t> entries, size_t count, size_t limit = 64);

// Up to 16 polygons or regions, held by value.
template <class Item>
class VCAConfigItemList {
 public:
  static constexpr size_t kCapacity = 16;

  uint8_t count() const { return m_count; }
  std::span<Item> items() { return std::span(m_items).first(m_count); }
  std::span<const Item> items() const { return std::span(m_items).first(m_count); }

  // A cleared item at the end; null when the list is full.
  Item* append() { return m_count < kCapacity ? &m_items[m_count++] : nullptr; }
  void clear() { *this = {}; }

  bool operator==(const VCAConfigItemList&) const = default;

 private:
  uint8_t m_count = 0;
  std::array<Item, kCapacity> m_items{};
};

using VCAConfigPolygonList = VCAConfigItemList<VCAConfigPolygon>;
using VCAConfigRegionList = VCAConfigItemList<VCAConfigRegion>;

inline VCAConfigPolygon* appendPolygon(VCAConfigPolygonList& list) { return list.append(); }
inline VCAConfigRegion* appendRegion(VCAConfigRegionList& list) { return list.append(); }
template <class Item>
void releaseConfigItemArray(VCAConfigItemList<Item>& list) {
  list.clear();
}

// Reading replaces the list's items. After a failure it holds those read so far.
bool decodeVCAConfigPolygonList(C_VCDBitReader& reader, VCAConfigPolygonList& list);
bool writeVCAConfigPolygonList(C_VCDBitWriter& writer, const VCAConfigPolygonList& list);
bool decodeVCAConfigRegionList(C_VCDBitReader& reader, VCAConfigRegionList& list);
bool writeVCAConfigRegionList(C_VCDBitWriter& writer, const VCAConfigRegionList& list);
bool writeVCAConfigRegion(C_VCDBitWriter& writer, const VCAConfigRegion& region);

// SensitiveArea3: either polygons or a mask.
struct VCAConfigSensitiveArea {
  bool isPolygon = false;
  bool hasExtra = false;
  VCAConfigSensitivityMask mask;
  VCAConfigPolygonList polygons;
  uint16_t extra1 = 0;
  uint16_t extra2 = 0;

  bool operator==(const VCAConfigSensitiveArea&) const = default;
};
bool decodeVCAConfigSensitiveArea(C_VCDBitReader& reader, VCAConfigSensitiveArea& area);
bool writeVCAConfigSensitiveArea(C_VCDBitWriter& writer, const VCAConfigSensitiveArea& area);

// GlobalPrivacyMask.
struct VCAConfigGlobalPrivacyMask {
  uint8_t options = 0;
  VCAConfigPolygonList polygons;
};
bool writeVCAConfigGlobalPrivacyMask(C_VCDBitWriter& writer, const VCAConfigGlobalPrivacyMask& mask);
