#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#define QZBA_TEXT_OF(number) #number
#define QZBA_LINE_TEXT(line) QZBA_TEXT_OF(line)
// Tells the allocator where a request comes from.
#define QZBA_TAG __FILE__ " : line " QZBA_LINE_TEXT(__LINE__)

namespace QZBA {

inline constexpr uint32_t kBlockAlignment = 64;

class CMemoryAllocator {
 public:
  virtual ~CMemoryAllocator() = default;
  // Null when memory runs out. A block is aligned at least like one from malloc.
  virtual void* allocate(uint32_t size, const char* tag, uint32_t alignHint) = 0;
  virtual void deallocate(void* block) = 0;
};

// The default allocator: heap blocks aligned to kBlockAlignment.
class CMemoryAllocator_QZBA final : public CMemoryAllocator {
 public:
  void* allocate(uint32_t size, const char* tag, uint32_t alignHint) override;
  void deallocate(void* block) override;
};

// Calls to the current allocator, one thread at a time.
void* allocate(uint32_t size, const char* tag, uint32_t alignHint = kBlockAlignment);
void deallocate(void* block);

// Null brings the default back. Blocks go to whichever allocator is current, so exchange it while none is held.
void setAllocator(CMemoryAllocator* allocator);

struct Deleter {
  template <class T>
  void operator()(T* object) const {
    std::destroy_at(object);
    deallocate(object);
  }
};

template <class T>
using Owned = std::unique_ptr<T, Deleter>;

// Null when memory runs out.
template <class T>
Owned<T> create(const char* tag) {
  void* block = allocate(sizeof(T), tag);
  return Owned<T>(block ? new (block) T : nullptr);
}

// Room for plain values that only grows and is never cleared.
template <class T>
requires std::is_trivial_v<T>
class Buffer {
 public:
  // Growing loses the contents; a failure leaves no room at all.
  bool reserve(uint64_t count, const char* tag) {
    if (m_values && count <= m_capacity) return true;
    release();
    if (count > UINT32_MAX / sizeof(T)) return false;
    m_values.reset(static_cast<T*>(allocate(static_cast<uint32_t>(count * sizeof(T)), tag)));
    m_capacity = count;
    return m_values != nullptr;
  }

  void release() { m_values.reset(); }
  T* data() const { return m_values.get(); }

 private:
  Owned<T> m_values;
  size_t m_capacity = 0;
};

}  // namespace QZBA
