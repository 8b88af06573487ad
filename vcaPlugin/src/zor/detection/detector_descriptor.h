#pragma once

#include <cstdint>

#include "vcaPlugin/src/zor/base/status.h"
#include "vcaPlugin/src/zor/detection/detector_data.h"

namespace QZOD {

// What the detection engine needs of a detector. The weights belong to the detector.
class CHoGDetectorIfc {
 public:
  virtual ~CHoGDetectorIfc() = default;
  virtual uint32_t getWidth() const = 0;
  virtual uint32_t getHeight() const = 0;
  virtual float getFloatBias() const = 0;
  virtual const float* getFloatWeights() const = 0;
  virtual int32_t getFixedBias() const = 0;
  virtual const int16_t* getFixedWeights() const = 0;
  virtual uint32_t getWeightCount() const = 0;
};

// A fixed-point detector with its configuration and its hits, which pile up until the user clears them.
class alignas(64) CHoGDetectorDescriptor : public CHoGDetectorIfc {
 public:
  uint32_t getWidth() const override { return m_detector.width; }
  uint32_t getHeight() const override { return m_detector.height; }
  // There is no float form: these two log an error and give 0 and null.
  float getFloatBias() const override;
  const float* getFloatWeights() const override;
  int32_t getFixedBias() const override { return m_detector.bias; }
  const int16_t* getFixedWeights() const override { return m_detector.weights.data(); }
  uint32_t getWeightCount() const override { return m_detector.width * m_detector.height / 2; }

  // Refused while a detector with an id other than 0 is held.
  QZBA::Status setDetector(const HoGDetectorData& detector);
  // Refused unless it carries the detector's id. Without one, the whole picture is searched and nothing is grouped.
  QZBA::Status setConfig(const ZORDetectorConfig& config);
  void clear();

  uint32_t getDetectorId() const { return m_detector.detectorId; }
  const ZORDetectorConfig& getConfig() const { return m_config; }
  DetectionResults& getResults() { return m_results; }
  static constexpr uint32_t getScale() { return kZORUnit; }
  bool isReady() const { return m_config.detectorId != 0 && m_config.enabled; }

 private:
  HoGDetectorData m_detector;
  ZORDetectorConfig m_config;
  DetectionResults m_results;
};

}  // namespace QZOD
