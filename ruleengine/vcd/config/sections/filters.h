#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/stream/payloads/histograms.h"

// The object filters from before task scripts. Their values are the camera's to interpret.

// ObjectSize, ObjectAspectRatio, DirectionOfMotion2D and Speeding2D.
using VCAConfigObjectFilter = std::array<uint16_t, 3>;
bool decodeVCAConfigObjectFilter(C_VCDBitReader& reader, VCAConfigObjectFilter& filter);

struct VCAConfigTrajectorySettings {
  uint16_t value1 = 0;
  uint8_t value2 = 0;
};
bool decodeVCAConfigTrajectorySettings(C_VCDBitReader& reader, VCAConfigTrajectorySettings& settings);
bool writeVCAConfigTrajectorySettings(C_VCDBitWriter& writer, const VCAConfigTrajectorySettings& settings);

struct VCAConfigColorSettings {
  std::array<uint16_t, 3> values{};
  VCDColorHistogram histogram;
};
bool decodeVCAConfigColorSettings(C_VCDBitReader& reader, VCAConfigColorSettings& settings);
bool writeVCAConfigColorSettings(C_VCDBitWriter& writer, const VCAConfigColorSettings& settings);

// Sections 0x1000 and 0x1001: one word, then words up to the payload's end. More than the record holds are refused.
struct VCAConfigWordList {
  uint16_t first = 0;
  uint16_t count = 0;
  std::array<uint16_t, 1024> words{};
};
bool decodeVCAConfigWordList(C_VCDBitReader& reader, VCAConfigWordList& list);

inline constexpr uint16_t kWordList1000Tag = 0x1000;
inline constexpr uint16_t kWordList1001Tag = 0x1001;
constexpr uint16_t wordListTag(uint32_t value) { return value < 4096 ? kWordList1001Tag : kWordList1000Tag; }

// One byte without its top bit. Mode 1 is stored, but refused.
bool decodeVCAConfigModeByte(C_VCDBitReader& reader, uint8_t& mode);
