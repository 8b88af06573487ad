/*
 * Filters the shared audio records in place: an alarm of the configured type survives only if it
 * is loud enough and in tune, and the state tells whether one did.
 */
#include "ruleengine/rule_engine/detectors/frame/sound_detector.h"

#include <cstdlib>

#include "ruleengine/rule_engine/detectors/detector_support.h"

bool C_VCDSoundDetector::configure(std::span<const uint8_t> payload) {
  return decodeSettings(payload, decodeVCAConfigAudioAiDetectorSettings, m_settings);
}

void C_VCDSoundDetector::processFrame() {
  // Both at 0 turn the frequency test off; its strict comparison would otherwise reject
  // everything.
  const bool takesAnyFrequency = m_settings.frequency == 0 && m_settings.frequencyTolerance == 0;
  m_state = false;
  for (VCDAudioAiAlarmEvent& record : std::span(*m_records).first(kStreamAudioTypes)) {
    if (record.type + 1 != m_settings.audioType) continue;  // the settings count from 1
    const bool isInTune =
        takesAnyFrequency || std::abs(record.frequency - m_settings.frequency) < m_settings.frequencyTolerance;
    record.alarm = record.alarm && record.level > m_settings.minLevel && isInTune;
    m_state = m_state || record.alarm;
  }
}
