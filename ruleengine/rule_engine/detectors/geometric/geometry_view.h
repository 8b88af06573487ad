#pragma once

#include <cstdint>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/rule_engine/scene/object_state.h"
#include "ruleengine/vcd/config/sections/geometry.h"

// The frame size and the camera position to which the work points of a field, line or route belong.
struct GeometryView {
  bool operator==(const GeometryView&) const = default;

  // Derives the shape's work points from its configured ones. A shape drawn at another camera position is mapped and
  // clipped, which may change the number of points and leaves none of a shape that is out of sight.
  template <class Shape>
  void place(Shape& shape, PTZ_TransformIfc* transform, bool closed) const {
    if (transform != nullptr && position.hasZoom() && shape.position.hasZoom() && position != shape.position) {
      transform->compute(width, height, shape.position, position);
      transform->mapPolygon({shape.x.data(), shape.pointCount}, {shape.y.data(), shape.pointCount}, shape.workX,
                            shape.workY, shape.workPointCount, closed);
      return;
    }
    shape.workPointCount = shape.pointCount;
    for (size_t i = 0; i < shape.pointCount; ++i) {
      shape.workX[i] = geometry::normalizedToPixel(shape.x[i], width);
      shape.workY[i] = geometry::normalizedToPixel(shape.y[i], height);
    }
  }

  uint16_t width = geometry::kNormalizedSize;
  uint16_t height = geometry::kNormalizedSize;
  PTZPosition position;
};

// The geometric tests work on whole numbers held in doubles: exact for any real picture, and free of overflow for
// whatever else a blob or a stream may bring.

constexpr double cross2(geometry::Point2d u, geometry::Point2d v) { return u.x * v.y - u.y * v.x; }

template <class Shape>
geometry::Point2d workPoint(const Shape& shape, size_t index) {
  return geometry::toDouble2(geometry::Point2i{shape.workX[index], shape.workY[index]});
}

// The point of an object that a shape with these GeometryOption bits looks at.
inline const VCDPointT<int16_t>& testPixel(const VCDHistoryEntry& entry, uint8_t options) {
  return (options & GeometryOption::FootPoint) != 0 ? entry.base : entry.position;
}
inline geometry::Point2d testPoint(const VCDHistoryEntry& entry, uint8_t options) {
  const VCDPointT<int16_t>& point = testPixel(entry, options);
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}
