#pragma once

#include "ruleengine/rule_engine/detectors/geometric/geometry_view.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"

enum class FieldSide : int8_t { Outside = -1, Unknown = 0, Inside = 1 };

struct FieldPresence {
  FieldSide current = FieldSide::Unknown;
  FieldSide reported = FieldSide::Unknown;  // follows `current` after the debounce time
  uint32_t changeTime = 0;
  VCDRectangle changeBox;
};

// A field. Sends EnteredField and LeftField for an object that has changed sides for the debounce time; never for the
// side on which it is first seen, and never for a face.
class C_VCDRegionDetector final : public C_VCDPerObjectDetector<FieldPresence, 24> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDRegionDetector, C_VCDGeometricPrimitive);

  bool configure(std::span<const uint8_t> payload) override;
  void setResolution(uint16_t width, uint16_t height, const PTZPosition& position, PTZ_TransformIfc* transform,
                     bool force) override;
  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  // The box of a change that waits for its debounce time.
  void rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                       const CameraView& camera) const override;
  C_VCDRegionDetector* copyTo(void* destination) const override { return new (destination) C_VCDRegionDetector(*this); }

  uint16_t id() const { return m_area.id; }
  uint8_t options() const { return m_area.options; }  // GeometryOption
  uint32_t debounceTicks() const { return m_area.debounceTicks; }
  // The objects and faces seen inside since the frame began, without debouncing.
  uint32_t insideCount() const { return m_insideCount; }
  // Changes whenever the polygon moves.
  uint32_t revision() const { return m_revision; }

  // Whether the object counts as inside, which it does once the debounce time has passed.
  static bool isInside(const std::byte* extState) { return stateIn(extState).reported == FieldSide::Inside; }

  // In pixels. What lies exactly on the outline may count either way.
  bool isPointInArea(int32_t x, int32_t y) const { return holds(geometry::toDouble2(geometry::Point2i{x, y})); }
  bool isBoxTouchingArea(const VCDRectangle& box) const;
  bool isBoxInArea(const VCDRectangle& box) const;
  // Whichever of the three tests the field's options ask for.
  bool contains(const VCDHistoryEntry& entry, const VCDRectangle& box) const;

 private:
  bool holds(geometry::Point2d point) const;
  bool sweptOutlineHolds(geometry::Point2d corner, geometry::Point2d extent, bool shrinks) const;

  uint32_t m_insideCount = 0;
  uint32_t m_revision = 0;
  GeometryView m_view;
  VCAConfigImageArea m_area;
};
