#pragma once

#include <array>

#include "ruleengine/rule_engine/detectors/geometric/geometry_view.h"
#include "ruleengine/rule_engine/detectors/geometric/route_corridor.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"

struct RouteProgress {
  std::array<uint32_t, 4> covered{};  // bit p: the stretch from p to p + 1 percent
  uint8_t progress = 0;               // how far the route has been followed without too wide a gap
  uint8_t coverage = 0;
  bool startPending = true;
  // With it, the object's newest point was seen in a frame of another size, and is kept here in that frame's pixels
  // with the time of its entry: rounded into the pixels of the new size, it might have moved across a corridor's edge.
  bool hasSeenPoint = false;
  uint32_t startTime = 0;
  VCDPointT<int16_t> seenPoint;
  uint16_t seenWidth = 0;
  uint16_t seenHeight = 0;
  uint32_t seenTime = 0;
};

// A route. Sends FollowedRoute for an object that has come to its end and has covered enough of it on the way.
class C_VCDTrackDetector final : public C_VCDPerObjectDetector<RouteProgress, 40> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDTrackDetector, C_VCDGeometricPrimitive);

  // Also refuses a route without a valid corridor. One that loses it in setResolution() rests until it has one again.
  bool configure(std::span<const uint8_t> payload) override;
  void setResolution(uint16_t width, uint16_t height, const PTZPosition& position, PTZ_TransformIfc* transform,
                     bool force) override;
  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  // Keeps the record's newest point where it was seen.
  void rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                       const CameraView& camera) const override;
  C_VCDTrackDetector* copyTo(void* destination) const override { return new (destination) C_VCDTrackDetector(*this); }

  uint16_t id() const { return m_route.id; }

  // For editing, in pixels. The distance from (x, y) to the corridor's left corner at that point; 0 without one.
  int32_t corridorWidthAt(size_t point, int32_t x, int32_t y) const;
  // Makes the width at that point its distance from (x, y). False, changing nothing, if the corridor would then fold or
  // leave the bounds, of which those below 1 do not count.
  bool setCorridorWidth(size_t point, int32_t x, int32_t y, const VCDRectangle& bounds);

 private:
  bool prepareRoute() { return m_corridor.build(m_route); }
  // The corridor that the route has in a frame of that size seen from the current position, if it has one of as many
  // gates as today's.
  std::optional<RouteCorridor> corridorAt(uint16_t width, uint16_t height) const;
  bool follow(RouteCorridor::Passage passage, RouteProgress& state, int32_t& progress) const;

  RouteCorridor m_corridor;
  GeometryView m_view;
  // What the last setResolution() was given, which the world state hands over at the start of every frame.
  PTZ_TransformIfc* m_transform = nullptr;
  VCAConfigTrackSettings m_route;
};
