#pragma once

#include <cstddef>

namespace test {

// Counts the heap blocks that the calling thread asks for, through new or malloc, from its construction on.
class AllocationCounter {
 public:
  AllocationCounter();
  size_t count() const;

 private:
  size_t m_start;
};

// While it lives, the calling thread's requests for at least this many bytes through malloc, and so through new, fail.
// Where a sanitizer owns the heap it refuses nothing, and isAvailable() is false.
class AllocationRefusal {
 public:
  explicit AllocationRefusal(size_t smallestRefused);
  ~AllocationRefusal();
  AllocationRefusal(const AllocationRefusal&) = delete;
  AllocationRefusal& operator=(const AllocationRefusal&) = delete;

  static bool isAvailable();

 private:
  size_t m_before;
};

// The bytes that the whole process holds on the heap right now.
size_t heapBytesInUse();

}  // namespace test
