#include "vcaPlugin/src/zor/base/memory.h"

#include "vcaPlugin/src/zor/base/mutex.h"

namespace QZBA {
namespace {

struct Heap {
  CMutex mutex;
  CMemoryAllocator_QZBA standard;
  CMemoryAllocator* current = &standard;
};

// Never destroyed, because a static object may give its blocks back at any point of the unloading.
Heap& heap() {
  alignas(Heap) static std::byte storage[sizeof(Heap)];
  static Heap* const instance = new (storage) Heap;
  return *instance;
}

}  // namespace

void* CMemoryAllocator_QZBA::allocate(uint32_t size, const char* /*tag*/, uint32_t /*alignHint*/) {
  return ::operator new (size, std::align_val_t{kBlockAlignment}, std::nothrow);
}

void CMemoryAllocator_QZBA::deallocate(void* block) { ::operator delete (block, std::align_val_t{kBlockAlignment}); }

void* allocate(uint32_t size, const char* tag, uint32_t alignHint) {
  const std::lock_guard lock(heap().mutex);
  return heap().current->allocate(size, tag, alignHint);
}

void deallocate(void* block) {
  const std::lock_guard lock(heap().mutex);
  heap().current->deallocate(block);
}

void setAllocator(CMemoryAllocator* allocator) {
  const std::lock_guard lock(heap().mutex);
  heap().current = allocator ? allocator : &heap().standard;
}

}  // namespace QZBA
