#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ruleengine/base/allocation.h"
#include "ruleengine/rule_engine/events/ring_queue.h"

// A first-in, first-out queue of records as in C_RingQueue, which takes another store from the heap when its stores are
// full, so that it refuses an element only when memory runs out. A copy stays at its address until it is popped or the
// queue is cleared, even while the queue grows. A store that has been emptied is kept for later elements: a queue
// allocates nothing for as many elements as it has held before.
template <class Element>
class C_GrowingRingQueue {
 public:
  // The first store; each further one holds as many bytes as all before it. False when memory runs out, and then the
  // first push tries again.
  bool allocate(uint32_t capacity) {
    m_firstCapacity = capacity;
    return m_first != nullptr || addStore(capacity);
  }

  // Gives the stored copy, or null and leaves the queue unchanged when memory runs out.
  Element* push(const Element& element) {
    if (Element* copy = pushFromTail(element)) return copy;
    const size_t needed = C_RingQueue<Element>::recordSize(element.size());
    if (!addStore(std::max({m_capacity, size_t{m_firstCapacity}, needed}))) return nullptr;
    return pushFromTail(element);
  }

  // The oldest element; null when the queue is empty.
  Element* front() const { return m_count != 0 ? m_first->elements.front() : nullptr; }

  // Drops the oldest element, if there is one.
  void pop() {
    if (m_count == 0) return;
    m_first->elements.pop();
    --m_count;
    if (m_first->elements.empty() && m_first.get() != m_tail) {
      std::unique_ptr<Store> emptied = std::move(m_first);
      m_first = std::move(emptied->next);
      *chainEnd() = std::move(emptied);
    }
  }

  void clear() {
    for (Store* store = m_first.get(); store != nullptr; store = store->next.get()) store->elements.clear();
    m_tail = m_first.get();
    m_count = 0;
  }

  bool empty() const { return m_count == 0; }
  uint32_t count() const { return m_count; }
  // The bytes of all stores.
  size_t capacity() const { return m_capacity; }

 private:
  struct Store : TrackedObject {
    C_DynamicRingQueue<Element> elements;
    std::unique_ptr<Store> next;
  };

  // New elements go into the tail store or, when it is full, into one of the empty stores behind it.
  Element* pushFromTail(const Element& element) {
    for (Store* store = m_tail; store != nullptr; store = store->next.get()) {
      if (Element* copy = store->elements.push(element)) {
        m_tail = store;
        ++m_count;
        return copy;
      }
    }
    return nullptr;
  }

  bool addStore(size_t bytes) {
    if (bytes > UINT32_MAX) return false;
    std::unique_ptr<Store> store(new Store);
    if (!store || !store->elements.allocate(static_cast<uint32_t>(bytes))) return false;
    m_capacity += bytes;
    if (m_tail == nullptr) m_tail = store.get();
    *chainEnd() = std::move(store);
    return true;
  }

  std::unique_ptr<Store>* chainEnd() {
    std::unique_ptr<Store>* end = &m_first;
    while (*end != nullptr) end = &(*end)->next;
    return end;
  }

  // The store with the oldest elements, then those with younger ones in order up to the tail, then empty ones.
  std::unique_ptr<Store> m_first;
  Store* m_tail = nullptr;
  uint32_t m_firstCapacity = 0;
  size_t m_capacity = 0;
  uint32_t m_count = 0;
};
