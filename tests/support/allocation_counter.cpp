#include "tests/support/allocation_counter.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZOR_SANITIZER_OWNS_HEAP
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {
thread_local size_t t_allocations = 0;
}

#ifdef ZOR_SANITIZER_OWNS_HEAP

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++t_allocations; }

size_t test::heapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }

#else

// The program's own definitions take precedence over the C library's, which stay reachable under these names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
  ++t_allocations;
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  ++t_allocations;
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  ++t_allocations;
  return __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  ++t_allocations;
  return __libc_memalign(alignment, size);
}
}

size_t test::heapBytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

#endif

namespace test {

AllocationCounter::AllocationCounter() : m_start(t_allocations) {}

size_t AllocationCounter::count() const { return t_allocations - m_start; }

}  // namespace test
