/*
 * Picks the best view of a face while it is followed and sends it once the face goes.
 * processFace() replaces the stored view when a qualifying one scores at least as high,
 * setResolution() supplies the picture size by which qualifies() scales its area limits, and
 * releaseExtState() turns the stored view into the event.
 */
#include "ruleengine/rule_engine/detectors/objects/best_face_detector.h"

#include "ruleengine/rule_engine/detectors/detector_support.h"

bool C_VCDBestFaceDetector::configure(std::span<const uint8_t> payload) {
  return decodeSettings(payload, decodeVCAConfigBestFaceDetectorSettings, m_settings);
}

void C_VCDBestFaceDetector::setResolution(uint16_t width, uint16_t height, const PTZPosition& /*position*/,
                                          PTZ_TransformIfc* /*transform*/, bool /*force*/) {
  m_width = width;
  m_height = height;
}

bool C_VCDBestFaceDetector::qualifies(const C_VCDObjectState& face) const {
  if (m_settings.areaId != 0 && !m_scene->isFaceInArea(m_settings.areaId, face)) return false;
  if (face.m_bestFace.currentScore <= m_settings.minSize) return false;
  // The certainty becomes a whole percentage, rounded down, and has to exceed the limit: 128 gives
  // 50, which a minQuality of 50 refuses.
  if (face.m_class.certainty() * 100 / UINT8_MAX <= m_settings.minQuality) return false;
  if (m_settings.maxArea == 0) return true;

  const uint64_t pixels = uint64_t{m_width} * m_height;
  // Rounding the lower bound down and the upper one up keeps both strict for whole pixels: between
  // 10.5 and 20.5, areas from 11 to 20 pass.
  return face.m_area > m_settings.minArea * pixels / kWholePicture &&
         face.m_area < (m_settings.maxArea * pixels + kWholePicture - 1) / kWholePicture;
}

void C_VCDBestFaceDetector::processFace(const C_VCDObjectState& face, std::byte* extState, C_EventSink& /*sink*/) {
  BestFaceView& view = stateIn(extState);
  if (face.m_bestFace.currentScore >= view.score && qualifies(face)) {
    view = {face.newestEntry().time, face.m_id, face.m_box, face.m_bestFace.currentScore};
  }
}

void C_VCDBestFaceDetector::rescaleExtState(std::byte* extState, const C_VCDObjectState& /*record*/,
                                            const FrameResize& resize, const CameraView& /*camera*/) const {
  BestFaceView& view = stateIn(extState);
  view.box = resize(view.box);
}

void C_VCDBestFaceDetector::releaseExtState(std::byte* extState) {
  BestFaceView& view = stateIn(extState);
  if (view.score == 0) return;
  C_EventVCA event(makeEventId(VCAEventType::BestFace, id()), view.time, 0, view.faceId, view.box);
  // Cleared before the event goes out, so that a second release would send nothing.
  view = {};
  m_sink->receive(event);
}
