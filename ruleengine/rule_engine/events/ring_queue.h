#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "ruleengine/base/allocation.h"

// A first-in, first-out queue of polymorphic records of varying size inside one byte store. It never allocates.
//
// `Element` offers `size()`, a multiple of 8, and `copyTo(void*)`. The copies are never destroyed, so they must own
// nothing. A copy stays at its address until it is popped or the queue is cleared.
template <class Element>
class C_RingQueue {
 public:
  // The head that stands before each stored element.
  struct Record {
    Element& element() { return *std::launder(reinterpret_cast<Element*>(this + 1)); }
    std::byte* begin() { return reinterpret_cast<std::byte*>(this); }
    std::byte* end() { return begin() + sizeof(Record) + size; }

    uint32_t size;     // of the element
    Record* next;      // younger; null for the tail
    Record* previous;  // older; null for the head
  };

  // Walks from the oldest element to the newest.
  class Iterator {
   public:
    explicit Iterator(Record* record) : m_record(record) {}
    Element& operator*() const { return m_record->element(); }
    Iterator& operator++() {
      m_record = m_record->next;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Record* m_record;
  };

  // What an element takes of the store.
  static constexpr size_t recordSize(size_t elementSize) { return sizeof(Record) + elementSize; }

  C_RingQueue() = default;
  C_RingQueue(const C_RingQueue&) = delete;
  C_RingQueue& operator=(const C_RingQueue&) = delete;
  virtual ~C_RingQueue() = default;

  virtual std::byte* storage() = 0;
  virtual uint32_t capacity() const = 0;

  // Gives the stored copy, or null and leaves the queue unchanged when there is no room.
  Element* push(const Element& element) {
    const auto size = static_cast<uint32_t>(element.size());
    std::byte* place = findRoom(recordSize(size));
    if (place == nullptr) return nullptr;
    auto* record = new (place) Record{size, nullptr, m_tail};
    (m_tail != nullptr ? m_tail->next : m_head) = record;
    m_tail = record;
    ++m_count;
    return element.copyTo(record + 1);
  }

  // The oldest element; null when the queue is empty.
  Element* front() const { return m_head != nullptr ? &m_head->element() : nullptr; }

  // Drops the oldest element, if there is one.
  void pop() {
    if (m_head == nullptr) return;
    m_head = m_head->next;
    (m_head != nullptr ? m_head->previous : m_tail) = nullptr;
    --m_count;
  }

  void clear() {
    m_head = m_tail = nullptr;
    m_count = 0;
  }

  uint32_t count() const { return m_count; }
  bool empty() const { return m_count == 0; }

  Record* head() const { return m_head; }
  Record* tail() const { return m_tail; }
  Iterator begin() const { return Iterator(m_head); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  std::byte* findRoom(size_t bytes) {
    std::byte* start = storage();
    if (m_head == nullptr) return bytes <= capacity() ? start : nullptr;
    const auto fits = [bytes](std::byte* from, std::byte* to) { return bytes <= static_cast<size_t>(to - from); };
    const bool wrapped = m_tail < m_head;
    if (fits(m_tail->end(), wrapped ? m_head->begin() : start + capacity())) return m_tail->end();
    return !wrapped && fits(start, m_head->begin()) ? start : nullptr;
  }

  Record* m_head = nullptr;
  Record* m_tail = nullptr;
  uint32_t m_count = 0;
};

// A ring queue with its store on the heap. It refuses every element until allocate() has succeeded.
template <class Element>
class C_DynamicRingQueue final : public C_RingQueue<Element> {
 public:
  // False when the queue has a store already or memory runs out.
  bool allocate(uint32_t capacity) {
    if (m_store) return false;
    m_store = allocateArray<std::byte>(capacity);
    m_capacity = m_store ? capacity : 0;
    return m_store != nullptr;
  }

  std::byte* storage() override { return m_store.get(); }
  uint32_t capacity() const override { return m_capacity; }

 private:
  TrackedArray<std::byte> m_store;
  uint32_t m_capacity = 0;
};
