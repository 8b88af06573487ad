/*
 * Declares a detector that works on faces alone: processFace() is overridden, so the base's
 * forwarding to processObject() does not apply, and objects pass without effect. Its running
 * result lives in the BestFaceView of each face, outside the detector, which itself holds just
 * settings, the picture size and two pointers that a copy shares.
 */
#pragma once

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/shape/geometry.h"

// Has to stay trivially copyable and within the 36 bytes claimed below, or the base's static
// assertions fail.
struct BestFaceView {
  uint32_t time = 0;
  uint32_t faceId = 0;
  VCDRectangle box;
  uint16_t score = 0;  // 0 while there is no view
};

// Remembers the best view of each face that meets its limits, and sends it to `sink` as BestFace when the face goes.
class C_VCDBestFaceDetector final : public C_VCDPerObjectDetector<BestFaceView, 36> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDBestFaceDetector, C_VCDGeometricPrimitive);

  C_VCDBestFaceDetector(const I_DetectorScene& scene, C_EventSink& sink) : m_scene(&scene), m_sink(&sink) {}

  bool configure(std::span<const uint8_t> payload) override;
  void setResolution(uint16_t width, uint16_t height, const PTZPosition& position, PTZ_TransformIfc* transform,
                     bool force) override;
  void processFace(const C_VCDObjectState& face, std::byte* extState, C_EventSink& sink) override;
  void releaseExtState(std::byte* extState) override;
  void rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                       const CameraView& camera) const override;
  C_VCDBestFaceDetector* copyTo(void* destination) const override {
    return new (destination) C_VCDBestFaceDetector(*this);
  }

  uint16_t id() const { return m_settings.id; }

 private:
  bool qualifies(const C_VCDObjectState& face) const;

  const I_DetectorScene* m_scene;
  // Kept from construction because releaseExtState(), which sends the event, is handed no sink.
  C_EventSink* m_sink;
  VCAConfigBestFaceDetectorSettings m_settings;
  // This size stands until the first setResolution().
  uint16_t m_width = 176;
  uint16_t m_height = 144;
};
