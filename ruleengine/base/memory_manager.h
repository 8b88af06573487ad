#pragma once

#include <cstddef>
#include <cstdint>

// A source of memory blocks other than the heap. It must outlive the blocks that it hands out.
class MemoryManager {
 public:
  virtual ~MemoryManager() = default;

  // A block of at least size bytes with no particular alignment, or null.
  virtual void* allocate(uint32_t size) = 0;
  virtual void release(void* block) = 0;
};

// Hands out a caller's buffer front to back. Memory comes back only when the buffer is dropped as a whole.
class HeapBuffer : public MemoryManager {
 public:
  HeapBuffer(void* buffer, uint32_t capacity) : m_base(static_cast<std::byte*>(buffer)), m_capacity(capacity) {}
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;

  void* allocate(uint32_t size) override {
    if (size > m_capacity - m_used) return nullptr;
    void* block = m_base + m_used;
    m_used += size;
    return block;
  }

  void release(void* /*block*/) override {}

 private:
  std::byte* m_base;
  uint32_t m_capacity;
  uint32_t m_used = 0;
};
