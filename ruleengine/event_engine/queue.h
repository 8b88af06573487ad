#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/log.h"

// A first-in, first-out ring of plain values with a fixed capacity. Not thread-safe.
template <class T>
class C_Queue final : public TrackedObject {
 public:
  // Null without a name and when memory runs out.
  static std::unique_ptr<C_Queue> Create(const char* name, uint32_t capacity) {
    if (name == nullptr) {
      vcaLog("ERROR Queue_EE::Create() failed - no name\n");
      return nullptr;
    }
    std::unique_ptr<C_Queue> queue(new C_Queue(capacity));
    if (queue && queue->m_entries != nullptr) return queue;
    vcaLog("ERROR EventEngine_EE::Create() m_freeEventQueue %d\n", static_cast<int>(capacity));
    return nullptr;
  }

  // False when the queue is full.
  bool push(T value) {
    if (m_count == m_capacity) return false;
    m_entries[(m_readIndex + m_count++) % m_capacity] = value;
    return true;
  }

  // False, with `value` untouched, when the queue is empty.
  bool pop(T& value) {
    if (m_count == 0) return false;
    value = std::exchange(m_entries[m_readIndex], T{});
    m_readIndex = (m_readIndex + 1) % m_capacity;
    --m_count;
    return true;
  }

  void clear() { m_count = 0; }
  uint32_t count() const { return m_count; }

 private:
  explicit C_Queue(uint32_t capacity) : m_capacity(capacity) {
    if (capacity <= m_inline.size()) return;
    m_heap = allocateArray<T>(capacity);
    m_entries = m_heap.get();
  }

  uint32_t m_capacity;
  uint32_t m_readIndex = 0;
  uint32_t m_count = 0;
  std::array<T, 32> m_inline{};
  TrackedArray<T> m_heap;
  T* m_entries = m_inline.data();
};
