#pragma once

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/rule_engine/detectors/objects/ground_position.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/shape/geometry.h"

// Where an object lingers, and from when on that is loitering.
struct LoiteringSpot {
  bool isSet = false;
  VCDRectangleT<int16_t> box{0, 0, -1, -1};  // holds no point at first
  GroundPosition position;
  uint32_t since = 0;  // when the wait began, or for a long stay as long before now as the wait
  uint32_t wait = 0;   // ticks
};

// Finds objects that stay within a radius for some time: by their global position if they have one, else in the
// picture.
class C_VCDLoiteringDetector final : public C_VCDPerObjectDetector<LoiteringSpot, 64> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDLoiteringDetector, C_VCDGeometricPrimitive);

  explicit C_VCDLoiteringDetector(const I_DetectorScene& scene) : m_scene(&scene) {}

  bool configure(std::span<const uint8_t> payload) override;
  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  void rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                       const CameraView& camera) const override;
  C_VCDLoiteringDetector* copyTo(void* destination) const override {
    return new (destination) C_VCDLoiteringDetector(*this);
  }

  uint16_t id() const { return m_settings.id; }
  // Also writes the answer to the log.
  static bool isLoitering(const C_VCDObjectState& object, const std::byte* extState);

 private:
  VCDRectangleT<int16_t> boxAround(VCDPointT<int16_t> centre) const;
  static void keepWithinReach(LoiteringSpot& spot, uint32_t now);

  const I_DetectorScene* m_scene;
  VCAConfigLoiteringSettings m_settings;
};
