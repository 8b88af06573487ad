#include "vcaPlugin/src/zor/detection/detector_descriptor.h"

#include "vcaPlugin/src/zor/base/detector_log.h"

namespace QZOD {
namespace {

using QZBA::Status;

void refuseFloatForm() { detectorLog().error("Float values not supported... use fixed point format  "); }

}  // namespace

float CHoGDetectorDescriptor::getFloatBias() const {
  refuseFloatForm();
  return 0;
}

const float* CHoGDetectorDescriptor::getFloatWeights() const {
  refuseFloatForm();
  return nullptr;
}

Status CHoGDetectorDescriptor::setDetector(const HoGDetectorData& detector) {
  if (m_detector.detectorId != 0) {
    detectorLog().error("Detector already in use with ID: ", m_detector.detectorId);
    return Status::Failed;
  }
  m_detector = detector;
  return Status::Ok;
}

Status CHoGDetectorDescriptor::setConfig(const ZORDetectorConfig& config) {
  if (config.detectorId != m_detector.detectorId) {
    detectorLog().error("Config ID ", config.detectorId, " doesn't match detector ID: ", m_detector.detectorId);
    return Status::Failed;
  }
  m_config = config;
  return Status::Ok;
}

void CHoGDetectorDescriptor::clear() {
  m_detector = {};
  m_config = {};
}

}  // namespace QZOD
