#pragma once

#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// Withdraws the stream's audio alarm of one type if it is too quiet or off the wanted frequency, and is on while that
// alarm stands. Detectors of the same type thus see only what those before them have let through.
class C_VCDSoundDetector final : public C_VCDGeometricPrimitive {
 public:
  ZOR_TYPE_IDENTITY(C_VCDSoundDetector, C_VCDGeometricPrimitive);

  explicit C_VCDSoundDetector(VCDAudioRecords& records) : m_records(&records) {}

  bool configure(std::span<const uint8_t> payload) override;
  void processFrame() override;
  C_VCDSoundDetector* copyTo(void* destination) const override { return new (destination) C_VCDSoundDetector(*this); }

  uint16_t id() const { return m_settings.id; }
  bool state() const { return m_state; }

 private:
  VCDAudioRecords* m_records;
  VCAConfigAudioAiDetectorSettings m_settings;
  bool m_state = false;
};
