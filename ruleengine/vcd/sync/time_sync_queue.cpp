/*
 * Keeps a short history of how RTP time maps to absolute time and converts time stamps with it. A
 * new point is compared with the mapping of the newest stored one: within the tolerance it only
 * updates the stored state, beyond it a new stretch begins and stale points are dropped. Lookups
 * walk from the newest point backwards. The last point offered is held apart from the list and
 * serves time stamps later than all stored points.
 */
#include "ruleengine/vcd/sync/time_sync_queue.h"

#include <algorithm>

#include "ruleengine/base/time64.h"

namespace {

constexpr size_t kUsualPoints = 64;
// How far the absolute clock may step back before the points from its former future are dropped.
constexpr int64_t kMaxStepBack = 9000;

// How far `point` lies off the mapping that `reference` stands for.
int64_t deviation(const VCDSyncPoint& point, const VCDSyncPoint& reference) {
  // Positive when the point's absolute time is ahead of what the reference predicts.
  return static_cast<int64_t>(point.time - reference.toAbsoluteTime(point.rtpTime));
}

}  // namespace

C_VCDTimeSyncQueue::C_VCDTimeSyncQueue(uint64_t windowSeconds, int64_t maxDeviation)
    : m_windowSeconds(windowSeconds), m_maxDeviation(maxDeviation) {
  m_points.reserve(kUsualPoints);
}

bool C_VCDTimeSyncQueue::addSyncPoint(const VCDSyncPoint& point) {
  if (!m_points.empty()) {
    // Needs a stored point to compare with, hence inside the check for an empty queue.
    if (isRepeat(point)) return false;
    VCDSyncPoint& newest = m_points.back();
    const int64_t offBy = deviation(point, newest);
    if (offBy >= -m_maxDeviation && offBy <= m_maxDeviation) {
      if (offBy == 0) newest = m_last;
      m_last = point;
      return false;
    }
    // Closes the old stretch with its last point, unless that lies exactly on the mapping already
    // stored.
    if (deviation(newest, m_last) != 0) m_points.push_back(m_last);
  }
  m_points.push_back(point);
  m_last = point;
  // Ages are measured from m_last, so it has to be set first.
  dropStalePoints();
  return true;
}

uint64_t C_VCDTimeSyncQueue::toAbsoluteTime(uint32_t rtpTime) const {
  if (m_points.empty()) return 0;
  const VCDSyncPoint* reference = &m_last;
  for (auto point = m_points.rbegin(); point != m_points.rend(); ++point) {
    // The signed view of the difference keeps the order right when the 32-bit RTP counter wraps.
    if (static_cast<int32_t>(point->elapsed(rtpTime)) > 0) break;
    reference = &*point;
  }
  return reference->toAbsoluteTime(rtpTime);
}

void C_VCDTimeSyncQueue::clear() {
  m_points.clear();
  m_last = {};
}

bool C_VCDTimeSyncQueue::isRepeat(const VCDSyncPoint& point) const {
  // An older absolute time alone may be a clock set back; only together with a known RTP time is
  // it a repeat.
  return point.time < m_points.back().time &&
         std::ranges::any_of(m_points, [&](const VCDSyncPoint& stored) { return stored.rtpTime == point.rtpTime; });
}

void C_VCDTimeSyncQueue::dropStalePoints() {
  const auto window = static_cast<int64_t>(m_windowSeconds * Time64::kTicksPerSecond);
  const auto isFresh = [&](const VCDSyncPoint& stored) {
    const auto age = static_cast<int64_t>(m_last.time - stored.time);
    return age <= window && age >= -kMaxStepBack;
  };
  // The search starts where at most kMaxPoints remain, so everything before goes even if fresh.
  // The point just added has age 0 and ends the search.
  const auto oldestAllowed = m_points.end() - static_cast<ptrdiff_t>(std::min(m_points.size(), kMaxPoints));
  m_points.erase(m_points.begin(), std::find_if(oldestAllowed, m_points.end(), isFresh));
}
