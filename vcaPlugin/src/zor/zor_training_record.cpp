#include <algorithm>
#include <cmath>

#include "vcaPlugin/src/zor/zor_training.h"

namespace {

constexpr float kRatioOne = 32768;

void exportConfig(const ZORDetectorConfig& config, ZORDetectorSettings& record) {
  record.detectorId = config.detectorId;
  record.detectorIdCopy = config.detectorId;
  record.enabled = config.enabled;
  record.fullResolution = config.fullResolution;
  record.halfResolution = config.halfResolution;
  record.groupingEnabled = config.groupingEnabled;
  record.overlapRatio = static_cast<uint16_t>(std::lround(config.overlapRatio * kRatioOne));
  record.minimumGroupSize = static_cast<uint16_t>(config.minimumGroupSize);
  record.minimumScore = config.minimumScore;
  record.regionLeft = static_cast<uint16_t>(config.region.x);
  record.regionTop = static_cast<uint16_t>(config.region.y);
  record.regionRight = static_cast<uint16_t>(config.region.x + config.region.width);
  record.regionBottom = static_cast<uint16_t>(config.region.y + config.region.height);
}

ZORDetectorConfig importConfig(const ZORDetectorSettings& record) {
  const uint32_t left = record.regionLeft;
  const uint32_t top = record.regionTop;
  return {.enabled = record.enabled,
          .fullResolution = record.fullResolution,
          .halfResolution = record.halfResolution,
          .groupingEnabled = record.groupingEnabled,
          .overlapRatio = record.overlapRatio / kRatioOne,
          .minimumGroupSize = record.minimumGroupSize,
          .minimumScore = record.minimumScore,
          .detectorId = record.detectorId,
          .region = {left, top, record.regionRight - left, record.regionBottom - top}};
}

using Weights = decltype(HoGDetectorData::weights);

Weights firstWeights(const Weights& weights, size_t count) {
  Weights result{};
  std::copy_n(weights.begin(), count, result.begin());
  return result;
}

}  // namespace

// The flag promises weights, and there are none for a patch that was too big to train.
bool ZORTraining::isTrained() const { return m_trained && m_detector.patchSize().area() <= QZOD::kMaxPatchPixels; }

bool ZORTraining::exportSettings(ZORDetectorSettings& record) const {
  exportConfig(m_config, record);
  record.name = m_name;
  record.patchWidth = static_cast<uint16_t>(m_detector.width);
  record.patchHeight = static_cast<uint16_t>(m_detector.height);
  record.bias = m_detector.bias;
  record.trained = isTrained();
  if (record.trained) record.weights = firstWeights(m_detector.weights, record.weightCount());
  return m_training && m_training->exportSamples(record) && QZOD::samplesMatchPatch(record);
}

bool ZORTraining::importSettings(const ZORDetectorSettings& record) {
  if (!m_training || !m_training->importSamples(record)) return false;

  m_config = importConfig(record);
  m_name = record.name;
  m_name.back() = '\0';
  m_detector.detectorId = record.detectorId;
  m_detector.width = record.patchWidth;
  m_detector.height = record.patchHeight;
  m_detector.bias = record.bias;
  m_trained = record.trained;
  if (m_trained) m_detector.weights = firstWeights(record.weights, record.weightCount());
  return true;
}

uint32_t ZORTraining::trainingDataSize() const { return m_training ? m_training->trainingDataSize() : 0; }

uint32_t ZORTraining::saveTrainingToBuffer(std::span<uint8_t> buffer) const {
  return m_training ? m_training->saveTrainingToBuffer(buffer) : 0;
}

bool ZORTraining::restoreTrainingFromBuffer(std::span<const uint8_t> buffer) {
  return m_training && m_training->restoreTrainingFromBuffer(buffer) == QZBA::Status::Ok;
}
