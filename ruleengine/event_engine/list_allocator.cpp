#include "ruleengine/event_engine/list_allocator.h"

#include <algorithm>
#include <new>
#include <utility>

#include "ruleengine/base/log.h"

bool C_VCDStaticListAllocator2::init(uint32_t itemSize, uint32_t itemCount) {
  constexpr uint32_t kAlignment = 8;
  if (itemCount == 0) return true;
  m_itemSize = std::max((itemSize + kAlignment - 1) / kAlignment, 1U) * kAlignment;
  m_storage = allocateArray<std::byte>(size_t{m_itemSize} * itemCount);
  m_itemCount = m_storage ? itemCount : 0;
  m_freeItems = m_highestUse = 0;
  m_head = nullptr;
  for (size_t i = 0; i < m_itemCount; ++i) link(&m_storage[i * m_itemSize]);
  return m_storage != nullptr;
}

void* C_VCDStaticListAllocator2::allocate() {
  if (!m_storage) return nullptr;
  if (m_freeItems == 0) {
    vcaLog("ERROR: Allocator<%u> is running out of items %u/%u\n", m_itemSize, m_freeItems, m_itemCount);
    return nullptr;
  }
  return allocateUnchecked();
}

void* C_VCDStaticListAllocator2::allocateUnchecked() {
  FreeItem* item = m_head;
  m_head = std::exchange(item->next, nullptr);
  --m_freeItems;
  m_highestUse = std::max(m_highestUse, m_itemCount - m_freeItems);
  return item;
}

void C_VCDStaticListAllocator2::destroy(void* item) {
  if (item == nullptr) return;
  const uintptr_t offset = reinterpret_cast<uintptr_t>(item) - reinterpret_cast<uintptr_t>(m_storage.get());
  if (offset >= size_t{m_itemSize} * m_itemCount) {
    vcaLog("ERROR in allocator::destroy!\n");
    return;
  }
  link(item);
}

void C_VCDStaticListAllocator2::link(void* item) {
  m_head = new (item) FreeItem{m_head};
  ++m_freeItems;
}
