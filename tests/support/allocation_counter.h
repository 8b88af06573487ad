#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

// Counts the heap blocks that the calling thread asks for, through new or malloc, from its construction on.
class AllocationCounter {
 public:
  AllocationCounter();
  size_t count() const;

 private:
  size_t m_start;
};

// While it lives, the calling thread's requests through malloc, and so through new, fail when they ask for at least
// `smallestRefused` bytes and at most `largestRefused`; so one block of a known size can be refused alone. Where a
// sanitizer owns the heap it refuses nothing, and isAvailable() is false.
class AllocationRefusal {
 public:
  explicit AllocationRefusal(size_t smallestRefused, size_t largestRefused = SIZE_MAX);
  ~AllocationRefusal();
  AllocationRefusal(const AllocationRefusal&) = delete;
  AllocationRefusal& operator=(const AllocationRefusal&) = delete;

  static bool isAvailable();

 private:
  size_t m_smallestBefore;
  size_t m_largestBefore;
};

// The bytes that the whole process holds on the heap right now.
size_t heapBytesInUse();

}  // namespace test
