#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// The tag payloads that describe a frame: its size, its time and where the camera looks.
//
// Here and in the other files of this folder, a decoder gives false for a cut payload or a count beyond its record,
// which may then be partly written; an encoder gives false without room. Times are 90 kHz ticks.

struct VCDFrameInfo {
  uint16_t skip = 0;   // video frames left out by the analysis
  uint16_t width = 0;  // of the analysis frame, in pixels
  uint16_t height = 0;
  uint16_t extra = 0;  // travels only when it is not 0

  bool operator==(const VCDFrameInfo&) const = default;
};
bool decodeVCDFrameInfo(C_VCDBitReader& reader, VCDFrameInfo& info);  // leaves `extra` at 0
bool decodeVCDFrameInfoExt(C_VCDBitReader& reader, VCDFrameInfo& info);
bool encodeVCDFrameInfo(C_VCDBitWriter& writer, const VCDFrameInfo& info);

// The short form of the layer information.
struct VCDLayerInfo {
  uint16_t packetCounter = 0;
  uint32_t endTime = 0;
  uint32_t duration = 0;

  bool operator==(const VCDLayerInfo&) const = default;
};
bool decodeVCDLayerInfo(C_VCDBitReader& reader, VCDLayerInfo& info);
bool encodeVCDLayerInfo(C_VCDBitWriter& writer, const VCDLayerInfo& info);

// The long form. Its decoder takes the short one too, whose times become the high halves.
struct VCDLayerTimes {
  uint16_t packetCounter = 0;
  uint64_t startTime = 0;
  uint64_t endTime = 0;

  bool operator==(const VCDLayerTimes&) const = default;
};
bool decodeVCDLayerTimes(C_VCDBitReader& reader, VCDLayerTimes& times);
bool encodeVCDLayerTimes(C_VCDBitWriter& writer, const VCDLayerTimes& times);

// Pairs the RTP clock with absolute time, counted from 2000-01-01 00:00 UTC.
struct VCDSyncPoint {
  uint32_t rtpTime = 0;
  uint64_t time = 0;

  // Good for 2^31 ticks to either side.
  uint64_t toAbsoluteTime(uint32_t other) const {
    return time + static_cast<uint64_t>(int64_t{static_cast<int32_t>(elapsed(other))});
  }
  uint32_t elapsed(uint32_t later) const { return later - rtpTime; }
  bool operator==(const VCDSyncPoint&) const = default;
};
bool decodeVCDSyncPoint(C_VCDBitReader& reader, VCDSyncPoint& point);
bool encodeVCDSyncPoint(C_VCDBitWriter& writer, const VCDSyncPoint& point);
// Leaves a failed writer alone, and reports through the flags.
C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const VCDSyncPoint& point);
// Some peers put the low half of the time first, under the same tags.
bool decodeVCDSyncPointLowFirst(C_VCDBitReader& reader, VCDSyncPoint& point);
bool encodeVCDSyncPointLowFirst(C_VCDBitWriter& writer, const VCDSyncPoint& point);

struct VCDDomeInfo {
  static constexpr uint8_t kHasPosition = 0x80;
  static constexpr uint8_t kHasExtraValue = 0x40;

  uint16_t pan = 0;  // 1/100 degree
  uint16_t tilt = 0;
  uint16_t zoom = 0;
  uint8_t flags = 0;
  uint16_t extraValue = 0;
  uint8_t mode = 0;

  bool hasPosition() const { return (flags & kHasPosition) != 0; }
  bool operator==(const VCDDomeInfo&) const = default;
};
// Fields that the flags leave out keep their values.
bool decodeVCDDomeInfo(C_VCDBitReader& reader, VCDDomeInfo& info);
bool encodeVCDDomeInfo(C_VCDBitWriter& writer, const VCDDomeInfo& info);

struct VCDPtzInfos {
  struct Entry {
    uint32_t id = 0;
    uint16_t pan = 0;
    uint16_t tilt = 0;
    uint16_t zoom = 0;

    bool operator==(const Entry&) const = default;
  };

  uint32_t count = 0;
  std::array<Entry, 128> entries{};
};
// The decoder mirrors the pan and the encoder does not, as peers expect: a round trip gives 36000 - pan.
bool decodeVCDPtzInfos(C_VCDBitReader& reader, VCDPtzInfos& infos);
bool encodeVCDPtzInfos(C_VCDBitWriter& writer, const VCDPtzInfos& infos);

// How crowded up to three areas are.
struct VCDCrowdDensity {
  struct Area {
    bool valid = false;
    uint8_t value = 0;  // percent; 7 bits travel

    bool operator==(const Area&) const = default;
  };

  uint8_t count = 0;
  std::array<Area, 3> areas{};

  bool operator==(const VCDCrowdDensity&) const = default;
};
bool decodeVCDCrowdDensity(C_VCDBitReader& reader, VCDCrowdDensity& density);
bool encodeVCDCrowdDensity(C_VCDBitWriter& writer, const VCDCrowdDensity& density);

// A grid with a flag and two bytes per cell, handed on as read.
struct VCDCellTable {
  static constexpr uint32_t kMaxCells = 9020;

  struct Cell {
    bool flag = false;
    uint8_t first = 0;
    uint8_t second = 0;

    bool operator==(const Cell&) const = default;
  };

  uint16_t columns = 0;
  uint16_t rows = 0;
  std::array<uint16_t, 4> layout{};
  uint16_t value = 0;
  std::span<Cell> cells;  // the caller's, filled row by row; a table that does not fit is refused
};
bool decodeVCDCellTable(C_VCDBitReader& reader, VCDCellTable& table);
