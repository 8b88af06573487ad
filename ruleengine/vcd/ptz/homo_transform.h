#pragma once

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/vcd/ptz/ptz_transform_ifc.h"

// The homography between the pictures of two camera positions that share one optical centre. Allocates nothing.
// compute() caches its result, so call it whenever something may have changed; for the same reason an object belongs to
// one thread at a time.
class HomoTransform : public PTZ_TransformIfc {
 public:
  // Figures are clipped this many pixels outside the picture, so that the cut edges stay out of sight.
  static constexpr int32_t kClipMargin = 100;

  // Valid while the views point less than 90 degrees apart and the source has a zoom and a width.
  bool compute(uint32_t width, uint32_t height, const PTZPosition& from, const PTZPosition& to) override;
  bool mapPolygon(std::span<const int32_t> xs, std::span<const int32_t> ys, std::span<int32_t> outXs,
                  std::span<int32_t> outYs, uint8_t& outCount, bool closed) override;
  // mapPolygon() for arrays of points.
  bool mapPoints(std::span<const geometry::Point2i> normalized, std::span<geometry::Point2f> pixels, int32_t& outCount,
                 bool closed) const;

  // These two map whatever compute() said, and give its result. mapPoint() takes and gives pixels.
  bool mapPoint(float& x, float& y) const;
  // The two spans may be the same.
  bool mapNormalizedPoints(std::span<const geometry::Point2i> normalized, std::span<geometry::Point2i> pixels) const;

 private:
  struct PointList;

  geometry::Point2f center() const;
  geometry::Point3f project(geometry::Point2f pixel) const;
  bool mapAndClip(std::span<const geometry::Point2i> normalized, bool closed, PointList& pixels) const;
  void clipToWindow(PointList& points, bool closed) const;

  uint32_t m_width = 0;
  uint32_t m_height = 0;
  PTZPosition m_from;
  PTZPosition m_to;
  geometry::Matrix4 m_homography;
  bool m_valid = false;
};

// One stored figure with its transform. The user fills in the description before each call; the arrays are the user's.
struct HomoTransformArea {
  static constexpr uint16_t kClosedPolygon = 2;

  // Gives the figure in pixels of the target view. When either position is unknown the points are only scaled, and the
  // result is false.
  bool transformArea(uint32_t width, uint32_t height, const PTZPosition& target);

  HomoTransform transform;
  PTZPosition source;
  uint16_t shapeKind = 0;        // Anything but kClosedPolygon is an open line.
  std::span<const int32_t> inX;  // normalised
  std::span<const int32_t> inY;
  std::span<int32_t> outX;
  std::span<int32_t> outY;
  uint8_t outCount = 0;
};
