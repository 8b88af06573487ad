#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "ruleengine/vcd/shape/geometry.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// The paths that the camera sends with some objects. They take the place of those objects' trails, and outlive them.
class PathMap {
 public:
  // Replaces the object's path, and gives the area that has to be repainted. A single point is no path.
  Gdiplus::Rect set(uint32_t objectId, std::span<const VCDPoint> points, uint64_t now);
  bool contains(uint32_t objectId) const { return m_paths.contains(objectId); }
  // Follows a change of the frame's size; `factor` is the new size over the old, along each axis.
  void rescale(Gdiplus::PointF factor);

  // With GDI+ a path lasts 15 steps; gives the area of those that have gone.
  Gdiplus::Rect age();
  // With a builder there are no steps, and it lasts 14 seconds of media time.
  void dropExpired(uint64_t now);

  void paint(GdiplusSurface& surface, const DisplayStyle& style) const;
  void paint(BuilderSurface& surface, const DisplayStyle& style) const;

 private:
  struct Path {
    int32_t age = 0;
    uint64_t time = 0;
    std::vector<Gdiplus::PointF> points;
  };

  std::map<uint32_t, Path> m_paths;
};
