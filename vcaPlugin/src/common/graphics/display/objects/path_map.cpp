#include "vcaPlugin/src/common/graphics/display/objects/path_map.h"

#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"

using Gdiplus::Rect;

namespace {

constexpr int32_t kFreshAge = 14;

}  // namespace

Rect PathMap::set(uint32_t objectId, std::span<const VCDPoint> points, uint64_t now) {
  if (points.size() < 2) return {};
  Path& path = m_paths[objectId];
  const Rect before = areaAround(path.points);
  path.age = kFreshAge;
  path.time = now;
  path.points.clear();
  for (const VCDPoint point : points) path.points.push_back(toPointF(point));
  return united(before, areaAround(path.points));
}

void PathMap::rescale(Gdiplus::PointF factor) {
  for (auto& entry : m_paths) ::rescale(entry.second.points, factor);
}

Rect PathMap::age() {
  Rect gone;
  for (auto& entry : m_paths) {
    if (--entry.second.age < 0) gone = united(gone, areaAround(entry.second.points));
  }
  std::erase_if(m_paths, [](const auto& entry) { return entry.second.age < 0; });
  return gone;
}

void PathMap::dropExpired(uint64_t now) {
  std::erase_if(
      m_paths, [now](const auto& entry) { return hasExpired(entry.second.time, mediaSeconds(entry.second.age), now); });
}

void PathMap::paint(GdiplusSurface& surface, const DisplayStyle& style) const {
  for (const auto& [id, path] : m_paths) surface.drawLines(style.pen(ColorSlot::Trajectory), path.points);
}

void PathMap::paint(BuilderSurface& surface, const DisplayStyle& style) const {
  for (const auto& [id, path] : m_paths) {
    const SG::NodeRef node =
        surface.lines(path.points, surface.strokeOf(style.pen(ColorSlot::Trajectory, style.trailWidth())));
    if (node) surface.add(surface.builder().timed(path.time, path.time + mediaSeconds(path.age), node));
  }
}
