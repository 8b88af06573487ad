/*
 * Copies the used part of a frame and rotates three buffers between two threads: publish() and
 * readLatest() trade pointers under the lock, and the long copy runs after it, from a buffer that
 * the reader alone holds.
 */
#include "ruleengine/rule_engine/scene/frame_snapshot.h"

#include <algorithm>
#include <utility>

void C_VCDFrameSnapshot::assign(const C_VCDFrameSnapshot& other) {
  if (this == &other) return;
  width = other.width;
  height = other.height;
  time = other.time;
  objectCount = std::min(other.objectCount, kMaxRecords);
  std::copy_n(other.objects.begin(), objectCount, objects.begin());
  faceCount = std::min(other.faceCount, kMaxRecords);
  std::copy_n(other.faces.begin(), faceCount, faces.begin());
  motionPresent = other.motionPresent;
  if (motionPresent) motionMap = other.motionMap;
  flame = other.flame;
  smoke = other.smoke;
  objectStateMask = other.objectStateMask;
}

void C_VCDSnapshotBuffer::publish() {
  const std::lock_guard lock(m_mutex);
  std::swap(m_write, m_ready);
  m_published = m_fresh = true;
}

bool C_VCDSnapshotBuffer::readLatest(C_VCDFrameSnapshot& out) {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_published) return false;
    // Swapping without a new frame would bring back the older one that the reader gave up last
    // time.
    if (std::exchange(m_fresh, false)) std::swap(m_read, m_ready);
  }
  out.assign(*m_read);
  return true;
}
