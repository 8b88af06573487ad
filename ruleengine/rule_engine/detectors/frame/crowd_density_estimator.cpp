/*
 * Judges the density of one crowd area once per frame, in one of two ways. The current value goes
 * through a held alarm, which must see it within limits for the configured time; the average is
 * taken over a ring of samples and judged at once. An area without a valid value turns the state
 * off either way, and also empties the ring when averaging.
 */
#include "ruleengine/rule_engine/detectors/frame/crowd_density_estimator.h"

#include <algorithm>
#include <numeric>

#include "ruleengine/base/log.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"

namespace {

// The values of analysisType.
constexpr uint8_t kCurrent = 0;
constexpr uint8_t kAverage = 1;

constexpr uint32_t kSampleTicks = Time64::kTicksPerSecond;

std::optional<uint8_t> densityOf(const VCDCrowdDensity& density, size_t areaNumber) {
  // Areas are numbered from 1, so 0 selects none.
  if (areaNumber == 0 || areaNumber > density.count || areaNumber > density.areas.size()) return std::nullopt;
  const VCDCrowdDensity::Area& area = density.areas[areaNumber - 1];
  return area.valid ? std::optional(area.value) : std::nullopt;
}

}  // namespace

bool C_VCDCrowdDensityEstimator::configure(std::span<const uint8_t> payload) {
  if (!decodeSettings(payload, decodeVCAConfigCrowdDensityEstimatorRuleEngineSettings, m_settings)) return false;
  m_settings.maxPercent = std::min<uint8_t>(m_settings.maxPercent, 100);
  static_assert(kMaxSamples * kSampleTicks == DetectorLimit::kMaxHoldTicks);
  m_settings.timeTicks = std::min(m_settings.timeTicks, kMaxSamples * kSampleTicks);
  // The ring's capacity follows from timeTicks, so old samples must not outlive a change of
  // settings.
  m_sampleCount = 0;
  return true;
}

void C_VCDCrowdDensityEstimator::processFrame() {
  const std::optional<uint8_t> value = densityOf(*m_density, m_settings.areaIndex);
  if (m_settings.analysisType == kCurrent) {
    judgeCurrent(value, m_scene->getCurrentTime());
  } else if (m_settings.analysisType == kAverage) {
    judgeAverage(value, m_scene->getCurrentTime());
  } else {
    vcaLog("m_typeOfAnalysis unknown %d\n", m_settings.analysisType);
  }
}

void C_VCDCrowdDensityEstimator::judgeCurrent(std::optional<uint8_t> value, uint32_t now) {
  m_level = value.value_or(0);
  if (m_level > m_settings.maxPercent) {
    vcaLog("ERROR C_VCDCrowdDensityEstimator::setAlarm() m_curCrowdDensityValue %d > m_activityMax %d \n", m_level,
           m_settings.maxPercent);
  }
  // The level is 0 without a value, which a minimum of 0 would accept; hence the separate test.
  m_alarm.update(value.has_value() && isLevelWithinLimits(), now, m_settings.timeTicks);
  m_state = m_alarm.isOn();
}

void C_VCDCrowdDensityEstimator::judgeAverage(std::optional<uint8_t> value, uint32_t now) {
  if (!value) {
    m_sampleCount = 0;
    m_level = 0;
    m_state = false;
    return;
  }
  // An unchanged value is sampled once a second, a changed one at once.
  if (m_sampleCount > 0 && *value == m_samples[m_newestSample] && now - m_sampleTime < kSampleTicks) return;

  // Rounded to whole seconds, at least 1: 2.5 s gives 3 samples. The limit on timeTicks keeps this
  // within the array.
  const uint32_t capacity = std::max((m_settings.timeTicks + kSampleTicks / 2) / kSampleTicks, 1U);
  // Fills the slots from 0 upwards, then overwrites the oldest.
  m_newestSample = m_sampleCount < capacity ? m_sampleCount++ : (m_newestSample + 1) % capacity;
  m_samples[m_newestSample] = *value;
  m_sampleTime = now;

  const uint32_t sum = std::accumulate(m_samples.begin(), m_samples.begin() + m_sampleCount, 0U);
  // Rounds to nearest: 10 and 11 average to 11.
  m_level = static_cast<uint8_t>((sum + m_sampleCount / 2) / m_sampleCount);
  m_state = isLevelWithinLimits();
}
