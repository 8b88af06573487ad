#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "platform/graphics/geometry.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_record.h"

class HomoTransform;

// The way one object has come, oldest point first. The three arrays have the same length.
struct Trail {
  size_t size() const { return m_times.size(); }
  Gdiplus::Rect area() const;

  bool m_seen = false;  // in the frame rebuilt last
  std::vector<Gdiplus::PointF> m_centroids;
  std::vector<Gdiplus::PointF> m_basePoints;
  std::vector<uint64_t> m_times;
};

// The trails of all objects. Together they hold about 1,024 points; a point lasts a minute, and the trail of an object
// that has gone two seconds. Every operation that changes them gives the area that has to be repainted.
class TrailHistory {
 public:
  // Adds the objects' places at media time `now`. `forgotten` hears the id of each trail that ends.
  Gdiplus::Rect rebuild(std::span<const VcdObjectRecord> records, uint64_t now,
                        const std::function<void(uint32_t)>& forgotten);
  // Follows a move of the camera. What wraps from one side of the frame to the other is cut off, with all before it.
  Gdiplus::Rect transform(const HomoTransform& homography, float frameWidth);
  // Follows a change of the frame's size; `factor` is the new size over the old, along each axis.
  void rescale(Gdiplus::PointF factor);
  Gdiplus::Rect clear();

  // By object id.
  const std::map<uint32_t, Trail>& trails() const { return m_trails; }
  const Trail* find(uint32_t id) const;
  // What all trails cover.
  Gdiplus::Rect area() const;

 private:
  std::map<uint32_t, Trail> m_trails;
};
