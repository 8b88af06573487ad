#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "ruleengine/base/allocation.h"

// Writes the analysis log's line for memory that has run out.
void logAllocationError(const char* file = __builtin_FILE(), int line = __builtin_LINE());

// One block of a size known beforehand, filled front to back and freed as a whole. The objects in it are never
// destroyed, so they must own nothing.
class C_MMgrBase {
 public:
  static constexpr size_t kAlignment = 8;

  // What one object takes of the block.
  template <class T>
  static constexpr size_t bytesOf() {
    static_assert(alignof(T) <= kAlignment);
    return (sizeof(T) + kAlignment - 1) / kAlignment * kAlignment;
  }

  explicit C_MMgrBase(size_t size) : m_size(size) {}

  // Allocates the block. False when its size is 0 or memory runs out.
  bool init();

  // Null, with the pool unchanged, when the object does not fit.
  template <class T, class... Args>
  T* create(Args&&... args) {
    void* place = take(bytesOf<T>());
    return place != nullptr ? new (place) T(std::forward<Args>(args)...) : nullptr;
  }

  size_t bytesUsed() const { return m_used; }
  size_t bytesLeft() const { return m_size - m_used; }

 private:
  void* take(size_t bytes);

  TrackedArray<std::byte> m_block;
  size_t m_size;
  size_t m_used = 0;
};
