#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/log.h"

// Records by id in a fixed number of slots, walked in the order of their arrival. Only init() allocates. A record keeps
// its address and its slot index until it is removed.
//
// An id prefers the slot that its low bits name. Trackers count their ids up, so a lookup rarely has to search.
template <class T>
class C_VCDMapDynamic {
 public:
  // Marks a free slot, so no record can have it.
  static constexpr uint32_t kFreeKey = 0xFFFFFFFF;

  class Iterator {
   public:
    Iterator(const C_VCDMapDynamic& map, T* record) : m_map(&map), m_record(record) {}
    T& operator*() const { return *m_record; }
    Iterator& operator++() {
      m_record = m_map->next(*m_record);
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const C_VCDMapDynamic* m_map;
    T* m_record;
  };

  C_VCDMapDynamic() = default;
  C_VCDMapDynamic(const C_VCDMapDynamic&) = delete;
  C_VCDMapDynamic& operator=(const C_VCDMapDynamic&) = delete;
  ~C_VCDMapDynamic() { clear(); }

  // Starts over with that many slots, a power of two. False, with no slots, when memory runs out.
  bool init(uint32_t capacity) {
    clear();
    m_links = allocateArray<Link>(capacity);
    m_records = allocateArray<Storage>(capacity);
    m_capacity = m_links && m_records ? capacity : 0;
    m_lacksMemory = m_capacity == 0;
    std::uninitialized_default_construct_n(m_links.get(), m_capacity);
    return !m_lacksMemory;
  }
  // Whether the last init() found no memory, unlike a map that was never asked for slots.
  bool lacksMemory() const { return m_lacksMemory; }

  T* find(uint32_t id) const {
    if (m_capacity == 0) vcaLogString("Warning: Map not initialized\n");
    if (m_count == 0 || id == kFreeKey) return nullptr;
    if (m_links[homeSlot(id)].key == id) return at(homeSlot(id));
    uint32_t slot = m_head;
    while (slot != kNone && m_links[slot].key != id) slot = m_links[slot].next;
    return at(slot);
  }

  // A fresh record for an id that is not in use; null when there is no room.
  T* allocate(uint32_t id) {
    if (id == kFreeKey) return nullptr;
    if (m_count == m_capacity) {
      vcaLogString("WARNING: no free id found\n");
      return nullptr;
    }
    uint32_t slot = homeSlot(id);
    if (m_links[slot].key != kFreeKey) {
      slot = 0;
      while (m_links[slot].key != kFreeKey) ++slot;
    }
    m_links[slot] = {id, kNone, m_tail};
    (m_tail == kNone ? m_head : m_links[m_tail].next) = slot;
    m_tail = slot;
    ++m_count;
    return new (&m_records[slot]) T();
  }

  void remove(T& record) {
    Link& link = m_links[slotOf(record)];
    (link.previous == kNone ? m_head : m_links[link.previous].next) = link.next;
    (link.next == kNone ? m_tail : m_links[link.next].previous) = link.previous;
    link = {};
    --m_count;
    std::destroy_at(&record);
  }

  void clear() {
    while (T* record = first()) remove(*record);
  }

  // Whether the record lies in this map, rather than in another or in a copy.
  bool holds(const T& record) const { return offsetOf(record) < size_t{m_capacity} * sizeof(T); }
  uint32_t slotOf(const T& record) const { return static_cast<uint32_t>(offsetOf(record) / sizeof(T)); }
  uint32_t count() const { return m_count; }

  // Null at the end, and behind a record from elsewhere.
  T* first() const { return at(m_head); }
  T* next(const T& record) const { return holds(record) ? at(m_links[slotOf(record)].next) : nullptr; }
  Iterator begin() const { return {*this, first()}; }
  Iterator end() const { return {*this, nullptr}; }

  // A walk during which `visit` may remove the record that it is given.
  template <class Visit>
  void sweep(Visit visit) {
    for (T* record = first(); record != nullptr;) {
      T* following = next(*record);
      visit(*record);
      record = following;
    }
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  // Apart from the records, so that a search stays within a few cache lines.
  struct Link {
    uint32_t key = kFreeKey;
    uint32_t next = kNone;
    uint32_t previous = kNone;
  };
  struct alignas(T) Storage {
    std::byte bytes[sizeof(T)];
  };

  uint32_t homeSlot(uint32_t id) const { return id & (m_capacity - 1); }
  T* at(uint32_t slot) const { return slot == kNone ? nullptr : std::launder(reinterpret_cast<T*>(&m_records[slot])); }
  uintptr_t offsetOf(const T& record) const {
    return reinterpret_cast<uintptr_t>(&record) - reinterpret_cast<uintptr_t>(m_records.get());
  }

  TrackedArray<Link> m_links;
  TrackedArray<Storage> m_records;
  uint32_t m_capacity = 0;
  uint32_t m_count = 0;
  uint32_t m_head = kNone;
  uint32_t m_tail = kNone;
  bool m_lacksMemory = false;
};
