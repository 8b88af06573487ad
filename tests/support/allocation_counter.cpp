/*
 * Counts the heap allocations of each thread and can make those of chosen sizes fail. The
 * program's own malloc family does both and passes accepted requests on to the C library. Under a
 * sanitizer, which brings its own heap, a hook does the counting and refusal is unavailable, so
 * tests have to ask isAvailable first.
 */
#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZOR_SANITIZER_OWNS_HEAP
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {
thread_local size_t t_allocations = 0;
// With both limits at SIZE_MAX, no ordinary request is refused.
thread_local size_t t_smallestRefused = SIZE_MAX;
thread_local size_t t_largestRefused = SIZE_MAX;

[[maybe_unused]] bool isRefused(size_t size) { return size >= t_smallestRefused && size <= t_largestRefused; }
}  // namespace

#ifdef ZOR_SANITIZER_OWNS_HEAP

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++t_allocations; }

size_t test::heapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }

bool test::AllocationRefusal::isAvailable() { return false; }

#else

// The program's own definitions take precedence over the C library's, which stay reachable under these names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) noexcept {
  // Counted before the check, so refused requests count too.
  ++t_allocations;
  return isRefused(size) ? nullptr : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
  ++t_allocations;
  return isRefused(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept {
  ++t_allocations;
  // A refusal leaves the old block valid and unchanged, as callers of realloc expect.
  return isRefused(size) ? nullptr : __libc_realloc(block, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  ++t_allocations;
  return isRefused(size) ? nullptr : __libc_memalign(alignment, size);
}
}

bool test::AllocationRefusal::isAvailable() { return true; }

size_t test::heapBytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks mapped on their own are missing from the first number, so the second is added.
  return heap.uordblks + heap.hblkhd;
}

#endif

namespace test {

AllocationCounter::AllocationCounter() : m_start(t_allocations) {}

// Saves the range in force before replacing it, so nested refusals work if they end in reverse
// order on the same thread.
AllocationRefusal::AllocationRefusal(size_t smallestRefused, size_t largestRefused)
    : m_smallestBefore(t_smallestRefused), m_largestBefore(t_largestRefused) {
  t_smallestRefused = smallestRefused;
  t_largestRefused = largestRefused;
}

AllocationRefusal::~AllocationRefusal() {
  t_smallestRefused = m_smallestBefore;
  t_largestRefused = m_largestBefore;
}

// Meaningful on the thread that made the counter, since the total is kept per thread.
size_t AllocationCounter::count() const { return t_allocations - m_start; }

}  // namespace test
