#pragma once

#include <array>
#include <cstdint>

// Where the cells of a map lie in the frame, in pixels. The fields stand in the order in which they travel.
struct VCDMapGrid {
  static constexpr uint32_t kMaxColumns = 128;
  static constexpr uint32_t kMaxRows = 128;
  static constexpr uint32_t kMaxCells = kMaxColumns * kMaxRows;

  // Every plane of a map has kMaxColumns entries per row, however many columns are in use.
  static constexpr uint32_t cellIndex(uint32_t x, uint32_t y) { return y * kMaxColumns + x; }

  bool isWithinLimits() const { return columns <= kMaxColumns && rows <= kMaxRows; }
  uint32_t cellCount() const { return columns * rows; }
  bool operator==(const VCDMapGrid&) const = default;

  // Calls visit(x, y) row by row, never beyond the limits.
  template <class Visit>
  void forEachCell(Visit visit) const {
    for (uint32_t y = 0; y < rows && y < kMaxRows; ++y) {
      for (uint32_t x = 0; x < columns && x < kMaxColumns; ++x) visit(x, y);
    }
  }

  uint32_t columns = 0;
  uint32_t rows = 0;
  uint32_t cellWidth = 0;
  uint32_t cellHeight = 0;
  uint32_t originX = 0;
  uint32_t originY = 0;
};

template <class Cell>
using VCDMapPlane = std::array<Cell, VCDMapGrid::kMaxCells>;

// Which cells show motion: those that are not 0.
struct VCDMotionMap {
  uint8_t& cell(uint32_t x, uint32_t y) { return cells[VCDMapGrid::cellIndex(x, y)]; }
  uint8_t cell(uint32_t x, uint32_t y) const { return cells[VCDMapGrid::cellIndex(x, y)]; }
  bool operator==(const VCDMotionMap&) const = default;

  VCDMapGrid grid;
  bool hasByteCells = false;  // else a cell travels as one bit
  VCDMapPlane<uint8_t> cells{};
};

// A motion vector per cell.
struct VCDBlockTrackingMap {
  bool operator==(const VCDBlockTrackingMap&) const = default;

  VCDMapGrid grid;
  VCDMapPlane<uint8_t> flags{};  // bit 0: the cell has a vector
  VCDMapPlane<int16_t> dx{};     // 9 bits travel
  VCDMapPlane<int16_t> dy{};
  VCDMapPlane<uint16_t> speedUnit{};  // the longest vector that counts as slow; 13 bits travel
};

// One cell of the polar map in a byte.
class VCDPolarCell {
 public:
  static constexpr uint32_t kDirectionBits = 5;
  static constexpr uint32_t kLevelBits = 2;
  static constexpr uint32_t kDirections = 1u << kDirectionBits;
  static constexpr uint32_t kMaxLevel = (1u << kLevelBits) - 1;

  constexpr VCDPolarCell() = default;
  constexpr VCDPolarCell(uint32_t direction, uint32_t level, bool present = true)
      : m_bits(static_cast<uint8_t>((present ? kPresentBit : 0) | (level & kMaxLevel) << kDirectionBits |
                                    direction % kDirections)) {}

  constexpr bool isPresent() const { return m_bits & kPresentBit; }
  // The speed: 0 at rest, 1 to 3 slow to fast.
  constexpr uint8_t level() const { return m_bits >> kDirectionBits & kMaxLevel; }
  // 0 is a vector to the left, 8 upwards, 16 to the right, 24 downwards.
  constexpr uint8_t direction() const { return m_bits % kDirections; }
  constexpr uint8_t bits() const { return m_bits; }
  bool operator==(const VCDPolarCell&) const = default;

 private:
  static constexpr uint32_t kPresentBit = 0x80;

  uint8_t m_bits = 0;
};

// The flow map: direction and speed per cell, and whether the cell takes part in an alarm.
struct VCDBlockTrackingMapPolar {
  VCDPolarCell& cell(uint32_t x, uint32_t y) { return cells[VCDMapGrid::cellIndex(x, y)]; }
  VCDPolarCell cell(uint32_t x, uint32_t y) const { return cells[VCDMapGrid::cellIndex(x, y)]; }

  bool hasAlarm(uint32_t x, uint32_t y) const { return alarms[VCDMapGrid::cellIndex(x, y) / 8] >> x % 8 & 1; }
  void setAlarm(uint32_t x, uint32_t y, bool alarm = true) {
    uint8_t& byte = alarms[VCDMapGrid::cellIndex(x, y) / 8];
    byte = static_cast<uint8_t>((byte & ~(1u << x % 8)) | uint32_t{alarm} << x % 8);
  }
  void clearAlarms() { alarms.fill(0); }
  bool operator==(const VCDBlockTrackingMapPolar&) const = default;

  VCDMapGrid grid;
  VCDMapPlane<VCDPolarCell> cells{};
  std::array<uint8_t, VCDMapGrid::kMaxCells / 8> alarms{};
  uint8_t levelBits = VCDPolarCell::kLevelBits;
  uint8_t directionBits = VCDPolarCell::kDirectionBits;
  uint16_t scale = 10;
};
