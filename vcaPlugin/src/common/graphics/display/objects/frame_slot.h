#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "vcaPlugin/src/common/graphics/display/objects/object_record.h"

// The objects of one frame, in the order of their arrival. Its memory is reused from frame to frame. Pointers to
// records last until the next add() or clear().
class FrameSlot {
 public:
  static constexpr size_t kMaxObjects = 2048;

  // A fresh record; null when the slot is full. Ids may repeat, and the record's must not be changed.
  VcdObjectRecord* add(uint32_t id);
  void clear();

  std::span<VcdObjectRecord> records() { return m_records; }
  std::span<const VcdObjectRecord> records() const { return m_records; }

  // The first record with this id, or null.
  VcdObjectRecord* find(uint32_t id);
  // The object whose box holds the point deepest, or lies at most one pixel away; null when there is none.
  VcdObjectRecord* objectAt(int32_t x, int32_t y);
  // From the back of the scene to its front: by base point, top to bottom and then left to right.
  std::span<VcdObjectRecord* const> drawOrder();

  // Adds the records of another slot, except those of one video source.
  void copySlotExcept(const FrameSlot& source, uint8_t sourceId);

 private:
  std::vector<VcdObjectRecord> m_records;
  std::vector<std::pair<uint32_t, size_t>> m_indexById;  // sorted on demand
  bool m_indexIsSorted = true;
  std::vector<VcdObjectRecord*> m_drawOrder;
};
