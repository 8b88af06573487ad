#include "vcaPlugin/src/common/graphics/display/objects/trail_history.h"

#include <algorithm>
#include <cmath>

#include "ruleengine/vcd/ptz/homo_transform.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"

using Gdiplus::PointF;
using Gdiplus::Rect;

namespace {

constexpr size_t kPointBudget = 1024;
constexpr uint64_t kPointLifetime = mediaSeconds(60);
constexpr uint64_t kAbsenceLifetime = mediaSeconds(2);
constexpr float kShortStep = 2;
constexpr size_t kSmoothedPoints = 4;

Rect areaOf(const Trail& trail, size_t first, size_t count) {
  return united(areaAround(std::span(trail.m_centroids).subspan(first, count)),
                areaAround(std::span(trail.m_basePoints).subspan(first, count)));
}

Rect areaOfOldest(const Trail& trail) { return areaOf(trail, 0, std::min<size_t>(trail.size(), 2)); }

// The smoothed points with their two neighbours.
Rect areaOfNewest(const Trail& trail) {
  const size_t count = std::min(trail.size(), kSmoothedPoints + 2);
  return areaOf(trail, trail.size() - count, count);
}

void erasePoints(Trail& trail, size_t first, size_t count) {
  const auto erase = [&](auto& values) { values.erase(values.begin() + first, values.begin() + first + count); };
  erase(trail.m_centroids);
  erase(trail.m_basePoints);
  erase(trail.m_times);
}

bool endsWithShortStep(const Trail& trail) {
  if (trail.size() < 3) return false;
  const PointF step = trail.m_centroids.back() - trail.m_centroids[trail.size() - 2];
  return std::abs(step.x) <= kShortStep && std::abs(step.y) <= kShortStep;
}

// From the newest point backwards; the two ends stay where they are.
void smooth(std::vector<PointF>& points) {
  for (size_t i = 0; i < kSmoothedPoints && i + 2 < points.size(); ++i) {
    const size_t middle = points.size() - 2 - i;
    const PointF sum = points[middle - 1] + points[middle] + points[middle + 1];
    points[middle] = {sum.x / 3, sum.y / 3};
  }
}

// While an object hardly moves, its newest point follows it and the trail does not grow.
Rect extend(Trail& trail, const C_VCDShape& shape, uint64_t now, size_t bound) {
  Rect changed = areaOfNewest(trail);
  const bool resting = endsWithShortStep(trail);
  if (resting) {
    erasePoints(trail, trail.size() - 1, 1);
  } else if (trail.size() > std::max<size_t>(bound, 2)) {
    changed = united(changed, areaOfOldest(trail));
    erasePoints(trail, 0, 1);
  }
  trail.m_centroids.push_back(toPointF(shape.centroid()));
  trail.m_basePoints.push_back(toPointF(shape.basePoint()));
  trail.m_times.push_back(now);
  if (!resting) {
    smooth(trail.m_centroids);
    smooth(trail.m_basePoints);
  }
  trail.m_seen = true;
  return united(changed, areaOfNewest(trail));
}

// Gives the number of points up to the last one that wrapped around.
size_t mapPoints(std::vector<PointF>& points, const HomoTransform& homography, float width) {
  size_t wrapped = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    PointF& point = points[i];
    const float before = point.x;
    const bool mapped = homography.mapPoint(point.x, point.y) && std::isfinite(point.x + point.y);
    if (!mapped || (before > width && point.x < 0) || (before < 0 && point.x > width)) wrapped = i + 1;
  }
  return wrapped;
}

}  // namespace

Rect Trail::area() const { return areaOf(*this, 0, size()); }

Rect TrailHistory::rebuild(std::span<const VcdObjectRecord> records, uint64_t now,
                           const std::function<void(uint32_t)>& forgotten) {
  Rect changed;
  const size_t bound = kPointBudget / (records.size() + 1);
  for (auto& entry : m_trails) entry.second.m_seen = false;
  for (const VcdObjectRecord& record : records) {
    if (record.m_isMarkerObject || !record.hasValidShape()) continue;
    changed = united(changed, extend(m_trails[record.m_id], record.m_shape, now, bound));
  }

  for (auto entry = m_trails.begin(); entry != m_trails.end();) {
    Trail& trail = entry->second;
    if (trail.m_seen && hasExpired(trail.m_times.front(), kPointLifetime, now)) {
      changed = united(changed, areaOfOldest(trail));
      erasePoints(trail, 0, 1);
    }
    if (trail.size() != 0 && !hasExpired(trail.m_times.back(), kAbsenceLifetime, now)) {
      ++entry;
      continue;
    }
    changed = united(changed, trail.area());
    forgotten(entry->first);
    entry = m_trails.erase(entry);
  }
  return changed;
}

Rect TrailHistory::transform(const HomoTransform& homography, float frameWidth) {
  const Rect before = area();
  for (auto& entry : m_trails) {
    Trail& trail = entry.second;
    erasePoints(trail, 0,
                std::max(mapPoints(trail.m_centroids, homography, frameWidth),
                         mapPoints(trail.m_basePoints, homography, frameWidth)));
  }
  return united(before, area());
}

void TrailHistory::rescale(PointF factor) {
  for (auto& entry : m_trails) {
    ::rescale(entry.second.m_centroids, factor);
    ::rescale(entry.second.m_basePoints, factor);
  }
}

Rect TrailHistory::clear() {
  const Rect before = area();
  m_trails.clear();
  return before;
}

const Trail* TrailHistory::find(uint32_t id) const {
  const auto found = m_trails.find(id);
  return found == m_trails.end() ? nullptr : &found->second;
}

Rect TrailHistory::area() const {
  Rect all;
  for (const auto& entry : m_trails) all = united(all, entry.second.area());
  return all;
}
