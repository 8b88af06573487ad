#pragma once

#include <array>
#include <optional>

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/frame/cell_mask.h"
#include "ruleengine/rule_engine/detectors/frame/flow_history.h"
#include "ruleengine/rule_engine/detectors/frame/held_alarm.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// Is on while a share of a field's cells has moved in the wanted directions, or against the main direction that it has
// learned, for the field's debounce time. It then sets the alarm bits of those cells in the map.
class C_VCDFlowDetector final : public C_VCDGeometricPrimitive {
 public:
  ZOR_TYPE_IDENTITY(C_VCDFlowDetector, C_VCDGeometricPrimitive);

  C_VCDFlowDetector(const I_DetectorScene& scene, VCDBlockTrackingMapPolar& map) : m_scene(&scene), m_map(&map) {}

  bool configure(std::span<const uint8_t> payload) override;
  void processFrame() override;
  C_VCDFlowDetector* copyTo(void* destination) const override { return new (destination) C_VCDFlowDetector(*this); }

  uint16_t id() const { return m_settings.id; }
  bool state() const { return m_alarm.isOn(); }
  // The field's recent moving cells by direction: to the left first, then clockwise in steps of 45 degrees.
  std::array<uint32_t, 8> directionValues() const;

 private:
  uint32_t judgedDirections() const;
  void learnDirection();

  const I_DetectorScene* m_scene;
  VCDBlockTrackingMapPolar* m_map;
  VCAConfigFlowDetectorSettings m_settings;
  std::optional<uint32_t> m_counterDirection;
  HeldAlarm m_alarm;
  FlowHistory m_history;
  CellMask m_mask;
};
