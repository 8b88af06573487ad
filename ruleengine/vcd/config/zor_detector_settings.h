#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

enum class ZORSampleEncoding : uint8_t {
  Raw = 0,   // width * height grey bytes, row after row
  Gzip = 1,  // the unpacked size as a big-endian u16, then a gzip stream of the raw bytes
};

// One grey sample patch of a detector. Neither buffer holds more than 65535 bytes.
struct ZORStoredSample {
  std::vector<uint8_t> stored;    // in the record's sampleEncoding
  std::vector<uint8_t> unpacked;  // the raw patch if someone has unpacked it already, else empty
  bool positive = false;

  uint16_t storedSize() const { return static_cast<uint16_t>(stored.size()); }

  void setStored(std::span<const uint8_t> bytes) {
    stored = std::vector<uint8_t>(bytes.begin(), bytes.end());
    unpacked = {};
  }

  bool operator==(const ZORStoredSample&) const = default;
};

// A detector as it leaves and re-enters its training object. The fields from detectorId on travel in the ZOR_Detector
// section of a configuration, the sample fields in ZOR_Samples.
struct ZORDetectorSettings {
  static constexpr size_t kNameSize = 64;
  static constexpr size_t kMaxWeights = 2048;

  std::array<char, kNameSize> name{};  // NUL-terminated

  std::vector<ZORStoredSample> samples;
  uint32_t detectorIdCopy = 0;
  uint16_t sampleWidth = 0;
  uint16_t sampleHeight = 0;
  ZORSampleEncoding sampleEncoding = ZORSampleEncoding::Raw;

  uint32_t detectorId = 0;
  bool enabled = false;
  bool fullResolution = false;
  bool halfResolution = false;
  bool groupingEnabled = false;
  bool trained = false;
  bool weightsOmitted = false;  // the section coder's own flag; export and import leave it alone
  int32_t minimumScore = 0;
  uint16_t overlapRatio = 0;  // 32768 = 1.0
  uint16_t minimumGroupSize = 0;
  uint16_t regionLeft = 0;  // the region's four edges: 32768 spans the picture
  uint16_t regionTop = 0;
  uint16_t regionRight = 0;
  uint16_t regionBottom = 0;
  uint16_t patchWidth = 0;  // pixels of the working picture
  uint16_t patchHeight = 0;
  int32_t bias = 0;
  std::array<int16_t, kMaxWeights> weights{};  // weightCount() of them count while trained is set

  // Exceeds kMaxWeights when the patch size is not a valid one.
  size_t weightCount() const { return size_t{patchWidth} * patchHeight / 2; }

  uint16_t sampleCount() const { return static_cast<uint16_t>(samples.size()); }
  // Replaces the samples with `count` empty ones.
  void setSampleCount(uint16_t count) { samples.assign(count, {}); }
  ZORStoredSample& sampleAt(size_t index) { return samples[index]; }
  const ZORStoredSample& sampleAt(size_t index) const { return samples[index]; }

  bool operator==(const ZORDetectorSettings&) const = default;
};
