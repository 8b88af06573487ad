#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/config/zor_detector_settings.h"

// ZOR_Detector: a trained detector's settings, region and weights; no samples. Fields that the flags leave out keep
// their values. More weights than the record holds are refused in both directions.
bool decodeVCAConfigZORDetector(C_VCDBitReader& reader, ZORDetectorSettings& detector);
bool writeVCAConfigZORDetector(C_VCDBitWriter& writer, const ZORDetectorSettings& detector);

// ZOR_DetectorName: one name and the detectors that carry it.
struct ZORDetectorNameRecord {
  static constexpr size_t kMaxIds = 128;

  std::array<char, ZORDetectorSettings::kNameSize> name{};  // NUL-terminated; a longer name is cut when it is read
  uint8_t count = 0;
  std::array<uint32_t, kMaxIds> ids{};

  bool operator==(const ZORDetectorNameRecord&) const = default;
};
bool decodeVCAConfigZORDetectorName(C_VCDBitReader& reader, ZORDetectorNameRecord& record);
bool writeVCAConfigZORDetectorName(C_VCDBitWriter& writer, const ZORDetectorNameRecord& record);

// ZOR_Samples: the record's sample patches.
bool decodeVCAConfigZORSamples(C_VCDBitReader& reader, ZORDetectorSettings& detector);
bool writeVCAConfigZORSamples(C_VCDBitWriter& writer, const ZORDetectorSettings& detector);
