#include "vcaPlugin/src/common/graphics/display/objects/frame_slot.h"

#include <algorithm>
#include <tuple>

VcdObjectRecord* FrameSlot::add(uint32_t id) {
  if (m_records.size() == kMaxObjects) return nullptr;
  VcdObjectRecord& record = m_records.emplace_back();
  record.m_id = id;
  m_indexById.emplace_back(id, m_records.size() - 1);
  m_indexIsSorted = false;
  return &record;
}

void FrameSlot::clear() {
  m_records.clear();
  m_indexById.clear();
}

VcdObjectRecord* FrameSlot::find(uint32_t id) {
  if (!std::exchange(m_indexIsSorted, true)) std::sort(m_indexById.begin(), m_indexById.end());
  const auto found = std::lower_bound(m_indexById.begin(), m_indexById.end(), std::pair<uint32_t, size_t>(id, 0));
  return found != m_indexById.end() && found->first == id ? &m_records[found->second] : nullptr;
}

VcdObjectRecord* FrameSlot::objectAt(int32_t x, int32_t y) {
  VcdObjectRecord* nearest = nullptr;
  int64_t nearestDistance = 2;
  for (VcdObjectRecord& record : m_records) {
    const VCDRectangle& box = record.m_shape.box();
    // Negative inside the box.
    const int64_t distance =
        std::max({int64_t{box.x1} - x, int64_t{x} - box.x2, int64_t{box.y1} - y, int64_t{y} - box.y2});
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &record;
    }
  }
  return nearest;
}

std::span<VcdObjectRecord* const> FrameSlot::drawOrder() {
  m_drawOrder.clear();
  for (VcdObjectRecord& record : m_records) m_drawOrder.push_back(&record);
  const auto key = [](const VcdObjectRecord* record) {
    return std::tuple(record->m_shape.basePoint().y, record->m_shape.basePoint().x, record);
  };
  std::sort(m_drawOrder.begin(), m_drawOrder.end(), [&](const auto* a, const auto* b) { return key(a) < key(b); });
  return m_drawOrder;
}

void FrameSlot::copySlotExcept(const FrameSlot& source, uint8_t sourceId) {
  if (&source == this) return;
  for (const VcdObjectRecord& record : source.m_records) {
    if (record.m_sourceId == sourceId) continue;
    if (VcdObjectRecord* copy = add(record.m_id)) *copy = record;
  }
}
