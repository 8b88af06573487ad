#pragma once

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/frame/cell_mask.h"
#include "ruleengine/rule_engine/detectors/frame/held_alarm.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// Is on while a share of a field's cells has shown motion for the field's debounce time, with a cluster of the wanted
// size among them.
class C_VCDMotionDetector final : public C_VCDGeometricPrimitive {
 public:
  ZOR_TYPE_IDENTITY(C_VCDMotionDetector, C_VCDGeometricPrimitive);

  C_VCDMotionDetector(const I_DetectorScene& scene, const VCDMotionMap& map) : m_scene(&scene), m_map(&map) {}

  bool configure(std::span<const uint8_t> payload) override;
  void setResolution(uint16_t width, uint16_t height, const PTZPosition& position, PTZ_TransformIfc* transform,
                     bool force) override;
  void processFrame() override;
  C_VCDMotionDetector* copyTo(void* destination) const override { return new (destination) C_VCDMotionDetector(*this); }

  uint16_t id() const { return m_settings.id; }
  bool state() const { return m_alarm.isOn(); }

 private:
  bool seesMotion() const;

  const I_DetectorScene* m_scene;
  const VCDMotionMap* m_map;
  VCAConfigMotionDetectorSettings m_settings;
  uint16_t m_width = 0;
  uint16_t m_height = 0;
  HeldAlarm m_alarm;
  CellMask m_mask;
};
