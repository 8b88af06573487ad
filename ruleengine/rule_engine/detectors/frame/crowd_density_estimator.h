/*
 * Declares a detector that reads a shared density record on each frame and keeps its verdict for
 * state() and level(). Its two ways of judging have separate memories: the held alarm serves the
 * current value, the sample ring the average.
 */
#pragma once

#include <array>
#include <optional>

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/frame/held_alarm.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/stream/payloads/frame.h"

// Is on while the density of one crowd area, debounced or averaged, lies within limits.
class C_VCDCrowdDensityEstimator final : public C_VCDGeometricPrimitive {
 public:
  ZOR_TYPE_IDENTITY(C_VCDCrowdDensityEstimator, C_VCDGeometricPrimitive);

  C_VCDCrowdDensityEstimator(const I_DetectorScene& scene, const VCDCrowdDensity& density)
      : m_scene(&scene), m_density(&density) {}

  bool configure(std::span<const uint8_t> payload) override;
  void processFrame() override;
  C_VCDCrowdDensityEstimator* copyTo(void* destination) const override {
    return new (destination) C_VCDCrowdDensityEstimator(*this);
  }

  uint16_t id() const { return m_settings.id; }
  bool state() const { return m_state; }
  // The density that was judged last, in percent; 0 while the area has none.
  uint8_t level() const { return m_level; }

 private:
  static constexpr uint32_t kMaxSamples = 120;

  void judgeCurrent(std::optional<uint8_t> value, uint32_t now);
  void judgeAverage(std::optional<uint8_t> value, uint32_t now);
  // Both limits are included.
  bool isLevelWithinLimits() const { return m_level >= m_settings.minPercent && m_level <= m_settings.maxPercent; }

  // This and the density record are borrowed; they must outlive the detector and its copies, which
  // share them.
  const I_DetectorScene* m_scene;
  const VCDCrowdDensity* m_density;
  VCAConfigCrowdDensityEstimatorRuleEngineSettings m_settings;
  bool m_state = false;
  uint8_t m_level = 0;
  HeldAlarm m_alarm;

  std::array<uint8_t, kMaxSamples> m_samples{};  // a ring
  // Slots 0 to m_sampleCount - 1 are filled; at 0, m_newestSample and m_sampleTime mean nothing.
  uint32_t m_sampleCount = 0;
  uint32_t m_newestSample = 0;
  uint32_t m_sampleTime = 0;
};
