#include "ruleengine/vcd/config/sections/detectors.h"

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr uint32_t kLoiteringSizeWithSeconds = 6;
constexpr uint32_t kMaxLoiteringSeconds = UINT32_MAX / Time64::kTicksPerSecond;

bool thresholdsLayout(auto& io, auto& s) {
  return wire::fields(io, s.count) && (s.count == 0 || wire::items(io, s.thresholds, s.count - 1));
}

bool flowLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.areaId, s.direction1, s.tolerance1, s.direction2, s.tolerance2, s.minSpeed,
                      s.maxSpeed, s.minPercent, s.maxPercent, s.autoDirection);
}

bool attributeHeaderLayout(auto& io, auto& s) {
  return wire::flags(io, s.negate) && wire::align(io) &&
         wire::fields(io, s.id, s.minHits, s.minProbability, s.stringMatch, s.debounceTicks, s.areaId);
}

bool crowdRuleLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.areaIndex, s.minPercent, s.maxPercent, s.analysisType, s.timeTicks);
}

using CrowdArea = VCAConfigCrowdDensityEstimatorSettings::Area;
constexpr uint8_t kCrowdAreaDisabled = 0x80;
constexpr uint8_t kCrowdAreaPointMask = 0x1F;
constexpr uint8_t kMinCrowdPoints = 3;

bool crowdAreaHeader(C_VCDBitReader& reader, CrowdArea& area) {
  uint8_t header = 0;
  if (!reader.readU8(header)) return false;
  const uint8_t pointCount = (header & kCrowdAreaPointMask) + kMinCrowdPoints;
  if (pointCount > area.points.size()) return false;
  area = {.enabled = (header & kCrowdAreaDisabled) == 0, .pointCount = pointCount};
  return true;
}
bool crowdAreaHeader(C_VCDBitWriter& writer, const CrowdArea& area) {
  return area.pointCount >= kMinCrowdPoints &&
         writer.putU8((area.enabled ? 0 : kCrowdAreaDisabled) | (area.pointCount - kMinCrowdPoints));
}

bool crowdAreasLayout(auto& io, auto& s) {
  if (!wire::count(io, s.areaCount, 0, s.areas.size())) return false;
  for (auto& area : std::span(s.areas).first(s.areaCount)) {
    if (!crowdAreaHeader(io, area) || !wire::items(io, area.points, area.pointCount)) return false;
  }
  return true;
}

bool counterLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.eventId, s.start, s.end, s.report, s.mode, s.name);
}

bool groupLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.debounceTicks, s.distance, s.minCount, s.countAll);
}

bool motionLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.areaId, s.minPercent, s.maxPercent, s.minCluster, s.maxCluster);
}

bool bestFaceLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.areaId, s.minQuality, s.minSize, s.minArea, s.maxArea);
}

bool audioLayout(auto& io, auto& s) {
  return wire::fields(io, s.id, s.audioType, s.frequency, s.frequencyTolerance, s.minLevel);
}

}  // namespace

bool decodeVCAConfigLoiteringSettings(C_VCDBitReader& reader, VCAConfigLoiteringSettings& settings) {
  if (reader.bytesLeft() != kLoiteringSizeWithSeconds) {
    return wire::fields(reader, settings.id, settings.timeTicks, settings.radius);
  }
  uint16_t seconds = 0;
  if (!wire::fields(reader, settings.id, seconds, settings.radius) || seconds > kMaxLoiteringSeconds) return false;
  settings.timeTicks = seconds * Time64::kTicksPerSecond;
  return true;
}
bool writeVCAConfigLoiteringSettings(C_VCDBitWriter& writer, const VCAConfigLoiteringSettings& settings) {
  return wire::fields(writer, settings.id, settings.timeTicks, settings.radius);
}

bool decodeVCAConfigHSVSettings(C_VCDBitReader& reader, VCAConfigHSVSettings& settings) {
  return wire::fields(reader, settings.id, settings.similarity, settings.outlierThreshold) &&
         decodeVCDHsvHistogram(reader, settings.histogram);
}
bool writeVCAConfigHSVSettings(C_VCDBitWriter& writer, const VCAConfigHSVSettings& settings) {
  return wire::fields(writer, settings.id, settings.similarity, settings.outlierThreshold) &&
         encodeVCDHsvHistogram(writer, settings.histogram);
}

bool decodeVCAConfigAttributeDetectorSettings(C_VCDBitReader& reader, VCAConfigAttributeDetectorSettings& settings) {
  return attributeHeaderLayout(reader, settings) && decodeVCDAttributeList(reader, settings.attributes);
}
bool writeVCAConfigAttributeDetectorSettings(C_VCDBitWriter& writer,
                                             const VCAConfigAttributeDetectorSettings& settings) {
  return attributeHeaderLayout(writer, settings) && encodeVCDAttributeList(writer, settings.attributes);
}

bool decodeVCAConfigHSVHistogramSettings(C_VCDBitReader& reader, VCAConfigHSVHistogramSettings& settings) {
  return thresholdsLayout(reader, settings);
}
bool writeVCAConfigHSVHistogramSettings(C_VCDBitWriter& writer, const VCAConfigHSVHistogramSettings& settings) {
  return thresholdsLayout(writer, settings);
}

bool decodeVCAConfigFlowDetectorSettings(C_VCDBitReader& reader, VCAConfigFlowDetectorSettings& settings) {
  return flowLayout(reader, settings);
}
bool writeVCAConfigFlowDetectorSettings(C_VCDBitWriter& writer, const VCAConfigFlowDetectorSettings& settings) {
  return flowLayout(writer, settings);
}

bool decodeVCAConfigCrowdDensityEstimatorRuleEngineSettings(
    C_VCDBitReader& reader, VCAConfigCrowdDensityEstimatorRuleEngineSettings& settings) {
  return crowdRuleLayout(reader, settings);
}
bool writeVCAConfigCrowdDensityEstimatorRuleEngineSettings(
    C_VCDBitWriter& writer, const VCAConfigCrowdDensityEstimatorRuleEngineSettings& settings) {
  return crowdRuleLayout(writer, settings);
}

bool decodeVCAConfigCrowdDensityEstimatorSettings(C_VCDBitReader& reader,
                                                  VCAConfigCrowdDensityEstimatorSettings& settings) {
  return crowdAreasLayout(reader, settings);
}
bool writeVCAConfigCrowdDensityEstimatorSettings(C_VCDBitWriter& writer,
                                                 const VCAConfigCrowdDensityEstimatorSettings& settings) {
  return crowdAreasLayout(writer, settings);
}

bool decodeVCAConfigCounterSettings(C_VCDBitReader& reader, VCAConfigCounterSettings& settings) {
  return counterLayout(reader, settings);
}
bool writeVCAConfigCounterSettings(C_VCDBitWriter& writer, const VCAConfigCounterSettings& settings) {
  return counterLayout(writer, settings);
}

bool decodeVCAConfigGroupSettings(C_VCDBitReader& reader, VCAConfigGroupSettings& settings) {
  return groupLayout(reader, settings);
}
bool writeVCAConfigGroupSettings(C_VCDBitWriter& writer, const VCAConfigGroupSettings& settings) {
  return groupLayout(writer, settings);
}

bool decodeVCAConfigMotionDetectorSettings(C_VCDBitReader& reader, VCAConfigMotionDetectorSettings& settings) {
  return motionLayout(reader, settings);
}
bool writeVCAConfigMotionDetectorSettings(C_VCDBitWriter& writer, const VCAConfigMotionDetectorSettings& settings) {
  return motionLayout(writer, settings);
}

bool decodeVCAConfigBestFaceDetectorSettings(C_VCDBitReader& reader, VCAConfigBestFaceDetectorSettings& settings) {
  return bestFaceLayout(reader, settings);
}
bool writeVCAConfigBestFaceDetectorSettings(C_VCDBitWriter& writer, const VCAConfigBestFaceDetectorSettings& settings) {
  return bestFaceLayout(writer, settings);
}

bool decodeVCAConfigAudioAiDetectorSettings(C_VCDBitReader& reader, VCAConfigAudioAiDetectorSettings& settings) {
  return audioLayout(reader, settings);
}
bool writeVCAConfigAudioAiDetectorSettings(C_VCDBitWriter& writer, const VCAConfigAudioAiDetectorSettings& settings) {
  return audioLayout(writer, settings);
}
