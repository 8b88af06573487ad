#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/config/sections/config_point.h"
#include "ruleengine/vcd/stream/payloads/histograms.h"

// The detectors and counters of the rule engine. Each record is named after its section. Ticks are those of the 90 kHz
// clock; an areaId names a field, 0 standing for the whole picture.

struct VCAConfigLoiteringSettings {
  uint16_t id = 0;
  uint32_t timeTicks = 0;
  uint16_t radius = 0;  // percent
};
// Also reads the older form of exactly 6 bytes, which gives the time in seconds; one too long for ticks is refused.
bool decodeVCAConfigLoiteringSettings(C_VCDBitReader& reader, VCAConfigLoiteringSettings& settings);
bool writeVCAConfigLoiteringSettings(C_VCDBitWriter& writer, const VCAConfigLoiteringSettings& settings);

struct VCAConfigHSVSettings {
  uint16_t id = 0;
  uint16_t similarity = 0;        // 10000 = identical
  uint16_t outlierThreshold = 0;  // the share of an object that may have any colour, in 1/100 percent
  VCDHsvHistogram histogram{};
};
bool decodeVCAConfigHSVSettings(C_VCDBitReader& reader, VCAConfigHSVSettings& settings);
bool writeVCAConfigHSVSettings(C_VCDBitWriter& writer, const VCAConfigHSVSettings& settings);

struct VCAConfigHSVHistogramSettings {
  uint8_t count = 0;  // saturation classes, parted by count - 1 thresholds
  std::array<uint8_t, UINT8_MAX - 1> thresholds{};
};
bool decodeVCAConfigHSVHistogramSettings(C_VCDBitReader& reader, VCAConfigHSVHistogramSettings& settings);
bool writeVCAConfigHSVHistogramSettings(C_VCDBitWriter& writer, const VCAConfigHSVHistogramSettings& settings);

struct VCAConfigFlowDetectorSettings {
  uint16_t id = 0;
  uint16_t areaId = 0;
  uint8_t direction1 = 0;  // directions and tolerances: 256 = one turn
  uint8_t tolerance1 = 0;
  uint8_t direction2 = 0;
  uint8_t tolerance2 = 0;  // 0: no second direction
  uint16_t minSpeed = 0;
  uint16_t maxSpeed = 0;
  uint8_t minPercent = 0;
  uint8_t maxPercent = 0;
  uint16_t autoDirection = 0;  // not 0: learn the direction from that many seconds of flow
};
bool decodeVCAConfigFlowDetectorSettings(C_VCDBitReader& reader, VCAConfigFlowDetectorSettings& settings);
bool writeVCAConfigFlowDetectorSettings(C_VCDBitWriter& writer, const VCAConfigFlowDetectorSettings& settings);

struct VCAConfigAttributeDetectorSettings {
  bool negate = false;
  uint16_t id = 0;
  uint16_t minHits = 0;
  uint8_t minProbability = 0;
  uint8_t stringMatch = 0;  // 100 equal, 0 contained, else the edit distance to stay below
  uint32_t debounceTicks = 0;
  uint16_t areaId = 0;
  C_VCDAttributeList attributes;  // the wanted ones; reading adds to those it holds
};
bool decodeVCAConfigAttributeDetectorSettings(C_VCDBitReader& reader, VCAConfigAttributeDetectorSettings& settings);
bool writeVCAConfigAttributeDetectorSettings(C_VCDBitWriter& writer,
                                             const VCAConfigAttributeDetectorSettings& settings);

struct VCAConfigCrowdDensityEstimatorRuleEngineSettings {
  uint16_t id = 0;
  uint8_t areaIndex = 0;  // into VCAConfigCrowdDensityEstimatorSettings::areas, counted from 1
  uint8_t minPercent = 0;
  uint8_t maxPercent = 0;
  uint8_t analysisType = 0;  // 0 the current density, debounced by timeTicks; 1 its average over timeTicks
  uint32_t timeTicks = 0;
};
bool decodeVCAConfigCrowdDensityEstimatorRuleEngineSettings(C_VCDBitReader& reader,
                                                            VCAConfigCrowdDensityEstimatorRuleEngineSettings& settings);
bool writeVCAConfigCrowdDensityEstimatorRuleEngineSettings(
    C_VCDBitWriter& writer, const VCAConfigCrowdDensityEstimatorRuleEngineSettings& settings);

// CrowdDensityEstimatorSettings and CrowdDensityEstimatorSettings2, which have the same payload.
struct VCAConfigCrowdDensityEstimatorSettings {
  struct Area {
    bool enabled = false;
    uint8_t pointCount = 0;  // 3 to 16
    std::array<VCAConfigPoint, 16> points{};

    bool operator==(const Area&) const = default;
  };

  uint8_t areaCount = 0;
  std::array<Area, 3> areas{};
  bool isFirstForm = false;  // which of the two sections it was; only a C_VCAConfigDecoder can tell

  bool operator==(const VCAConfigCrowdDensityEstimatorSettings&) const = default;
};
bool decodeVCAConfigCrowdDensityEstimatorSettings(C_VCDBitReader& reader,
                                                  VCAConfigCrowdDensityEstimatorSettings& settings);
bool writeVCAConfigCrowdDensityEstimatorSettings(C_VCDBitWriter& writer,
                                                 const VCAConfigCrowdDensityEstimatorSettings& settings);

struct VCAConfigCounterSettings {
  uint16_t id = 0;
  uint32_t eventId = 0;  // of the rule event that steps the counter
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t report = 0;          // not 0: the value is reported
  uint32_t mode = 0;            // 1: wraps at the end
  std::array<char, 64> name{};  // UTF-8; not terminated when it fills the array

  // Where the value is shown, in pixels. The section does not carry it.
  uint16_t topLeftX = 0;
  uint16_t topLeftY = 0;
};
bool decodeVCAConfigCounterSettings(C_VCDBitReader& reader, VCAConfigCounterSettings& settings);
bool writeVCAConfigCounterSettings(C_VCDBitWriter& writer, const VCAConfigCounterSettings& settings);

struct VCAConfigGroupSettings {
  uint16_t id = 0;
  uint32_t debounceTicks = 0;
  uint16_t distance = 0;  // percent
  uint16_t minCount = 0;
  uint16_t countAll = 0;  // not 0: members count although they are not near at the moment
};
bool decodeVCAConfigGroupSettings(C_VCDBitReader& reader, VCAConfigGroupSettings& settings);
bool writeVCAConfigGroupSettings(C_VCDBitWriter& writer, const VCAConfigGroupSettings& settings);

struct VCAConfigMotionDetectorSettings {
  uint16_t id = 0;
  uint16_t areaId = 0;
  uint8_t minPercent = 0;
  uint8_t maxPercent = 0;
  uint16_t minCluster = 0;  // 1/256 percent of the picture
  uint16_t maxCluster = 0;
};
bool decodeVCAConfigMotionDetectorSettings(C_VCDBitReader& reader, VCAConfigMotionDetectorSettings& settings);
bool writeVCAConfigMotionDetectorSettings(C_VCDBitWriter& writer, const VCAConfigMotionDetectorSettings& settings);

struct VCAConfigBestFaceDetectorSettings {
  uint16_t id = 0;
  uint16_t areaId = 0;
  uint8_t minQuality = 0;
  uint16_t minSize = 0;
  uint16_t minArea = 0;  // 1/256 percent of the picture
  uint16_t maxArea = 0;  // 0: any area
};
bool decodeVCAConfigBestFaceDetectorSettings(C_VCDBitReader& reader, VCAConfigBestFaceDetectorSettings& settings);
bool writeVCAConfigBestFaceDetectorSettings(C_VCDBitWriter& writer, const VCAConfigBestFaceDetectorSettings& settings);

struct VCAConfigAudioAiDetectorSettings {
  uint16_t id = 0;
  uint8_t audioType = 0;
  uint16_t frequency = 0;
  uint16_t frequencyTolerance = 0;
  uint8_t minLevel = 0;
};
bool decodeVCAConfigAudioAiDetectorSettings(C_VCDBitReader& reader, VCAConfigAudioAiDetectorSettings& settings);
bool writeVCAConfigAudioAiDetectorSettings(C_VCDBitWriter& writer, const VCAConfigAudioAiDetectorSettings& settings);
