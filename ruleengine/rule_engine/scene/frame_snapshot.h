#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "ruleengine/rule_engine/scene/object_state.h"
#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/shape/fire_detection_info.h"

// What another thread may want to show of one frame. At about a megabyte it belongs on the heap.
struct C_VCDFrameSnapshot {
  static constexpr uint32_t kMaxRecords = 128;

  // Copies only what is in use: the other records, and a map that is not present, stay as they were.
  void assign(const C_VCDFrameSnapshot& other);

  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t time = 0;  // 90 kHz
  uint32_t objectCount = 0;
  std::array<C_VCDObjectState, kMaxRecords> objects;
  uint32_t faceCount = 0;
  std::array<C_VCDObjectState, kMaxRecords> faces;
  bool motionPresent = false;
  VCDMotionMap motionMap;
  C_VCDFireDetectionInfo flame;
  C_VCDFireDetectionInfo smoke;
  uint32_t objectStateMask = 0;  // the object states that raise an alarm
};

// A triple buffer between one writing and one reading thread. Neither waits longer than for a swap of two pointers.
class C_VCDSnapshotBuffer {
 public:
  // The writer's own until publish(). It holds some older frame.
  C_VCDFrameSnapshot& writeSnapshot() { return *m_write; }
  void publish();

  // Copies the snapshot published last. False, with `out` untouched, before the first one.
  bool readLatest(C_VCDFrameSnapshot& out);

 private:
  // On the heap, to keep the world state small: UndefinedBehaviorSanitizer takes a base class that lies more than a
  // megabyte into its object for a damaged one.
  std::vector<C_VCDFrameSnapshot> m_snapshots = std::vector<C_VCDFrameSnapshot>(3);
  C_VCDFrameSnapshot* m_write = &m_snapshots[0];
  C_VCDFrameSnapshot* m_read = &m_snapshots[1];

  std::mutex m_mutex;  // guards what follows
  C_VCDFrameSnapshot* m_ready = &m_snapshots[2];
  bool m_published = false;
  bool m_fresh = false;  // m_ready is newer than m_read
};
