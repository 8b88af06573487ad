#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ruleengine/vcd/stream/payloads/frame.h"

// Turns RTP time stamps into absolute times, also for the recent past in which the two clocks stood differently to each
// other. A stretch of constant mapping is kept as its first point and, once it has ended, its last one, so a steady
// stream allocates nothing.
class C_VCDTimeSyncQueue {
 public:
  // A stream whose absolute clock stands still would never age its points out.
  static constexpr size_t kMaxPoints = 16384;

  // The clocks may disagree by `maxDeviation` ticks and still count as the same mapping.
  explicit C_VCDTimeSyncQueue(uint64_t windowSeconds = 60, int64_t maxDeviation = 170);

  // True when the point was stored, because it is the first one or starts a new mapping.
  bool addSyncPoint(const VCDSyncPoint& point);
  // Maps by the nearest stored point that is not earlier, or else by last(). 0 while the queue is empty.
  uint64_t toAbsoluteTime(uint32_t rtpTime) const;

  // The point offered last, stored or not; all 0 while the queue is empty.
  const VCDSyncPoint& last() const { return m_last; }
  size_t size() const { return m_points.size(); }
  bool empty() const { return m_points.empty(); }
  void clear();

 private:
  bool isRepeat(const VCDSyncPoint& point) const;
  void dropStalePoints();

  std::vector<VCDSyncPoint> m_points;  // oldest first
  VCDSyncPoint m_last;
  uint64_t m_windowSeconds;
  int64_t m_maxDeviation;
};
