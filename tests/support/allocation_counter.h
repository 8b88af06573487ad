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

// The bytes that the whole process holds on the heap right now.
size_t heapBytesInUse();

}  // namespace test
