#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// The heap of the analysis code, which reports exhaustion by null rather than by an exception.

// A block with the heap's own alignment, or null. The request's origin and alignment are there for an embedding that
// wants to trace or place its memory; this implementation uses neither.
inline void* trackingAlloc(const char* /*file*/, int /*line*/, size_t size, size_t /*alignment*/ = 8) {
  return std::malloc(size);
}

// Null is allowed.
inline void trackingFree(const char* /*file*/, int /*line*/, void* block) { std::free(block); }

struct TrackingDeleter {
  void operator()(void* block) const { trackingFree(__FILE__, __LINE__, block); }
};

template <class T>
using TrackedArray = std::unique_ptr<T[], TrackingDeleter>;

// An owned, uninitialised array of plain values; null when memory runs out.
template <class T>
TrackedArray<T> allocateArray(size_t count, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= alignof(std::max_align_t));
  size_t size = 0;
  if (__builtin_mul_overflow(count, sizeof(T), &size)) return nullptr;
  return TrackedArray<T>(static_cast<T*>(trackingAlloc(file, line, size, alignof(T))));
}

// Base of classes that live on this heap: `new` gives null when memory runs out, and constructs nothing then.
struct TrackedObject {
  static void* operator new(size_t size) noexcept { return trackingAlloc(__FILE__, __LINE__, size); }
  static void operator delete(void* block) { trackingFree(__FILE__, __LINE__, block); }
};
