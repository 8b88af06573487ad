#pragma once

#include "ruleengine/rule_engine/detectors/geometric/geometry_view.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"

// A crossing that waits for its debounce time to pass, and the sides of the object's newest point when the frame took
// another size.
struct PendingCrossing {
  int8_t sign = 0;  // the side arrived on, +1 or -1; 0 for no crossing
  // Not 0, the number of segments that the line had in the frame where that point was seen; bit i of `sides` then
  // tells whether the point lay right of segment i there. Rounded into the pixels of another size, the point might have
  // moved onto or across a segment.
  uint8_t keptSegments = 0;
  uint16_t sides = 0;
  uint32_t time = 0;
  VCDRectangle box;
};

// Sends CrossedLine for an object that has crossed a polyline, once the debounce time has passed. Crossing back before
// then replaces the crossing.
class C_VCDLineCrossing final : public C_VCDPerObjectDetector<PendingCrossing, 24> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDLineCrossing, C_VCDGeometricPrimitive);

  bool configure(std::span<const uint8_t> payload) override;
  void setResolution(uint16_t width, uint16_t height, const PTZPosition& position, PTZ_TransformIfc* transform,
                     bool force) override;
  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  // The box of a change that waits for its debounce time; the sides of the record's newest point.
  void rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                       const CameraView& camera) const override;
  C_VCDLineCrossing* copyTo(void* destination) const override { return new (destination) C_VCDLineCrossing(*this); }

  uint16_t id() const { return m_line.id; }

 private:
  // `fromSides` as PendingCrossing::sides, or null to judge `from` where it is.
  int8_t crossingSign(geometry::Point2d from, geometry::Point2d to, const uint16_t* fromSides) const;

  GeometryView m_view;
  VCAConfigLineSettings m_line;
};
