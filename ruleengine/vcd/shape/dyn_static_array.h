#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>

// A list of up to 255 elements that needs the heap only for those beyond the first InlineCount.
template <class T, uint32_t InlineCount>
class C_DynStaticArray {
 public:
  C_DynStaticArray() = default;
  C_DynStaticArray(const C_DynStaticArray& other) { *this = other; }

  // When the heap is exhausted, only the inline elements are copied.
  C_DynStaticArray& operator=(const C_DynStaticArray& other) {
    if (this == &other) return *this;
    resize(other.m_size);
    for (uint32_t i = 0; i < m_size; ++i) (*this)[i] = other[i];
    return *this;
  }

  // The inline elements keep their values; all others start over as T(). When the heap is exhausted the result is
  // false and the list ends after its inline elements.
  bool resize(uint8_t size) {
    const bool needsHeap = size > InlineCount;
    m_overflow.reset(needsHeap ? new (std::nothrow) T[size - InlineCount]() : nullptr);
    m_size = needsHeap && !m_overflow ? static_cast<uint8_t>(InlineCount) : size;
    return m_size == size;
  }
  void clear() { resize(0); }

  uint32_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  // An index beyond the end gives the last element, and the first inline slot when the list is empty.
  T& operator[](uint32_t index) { return element(*this, index); }
  const T& operator[](uint32_t index) const { return element(*this, index); }

 private:
  template <class Self>
  static auto& element(Self& self, uint32_t index) {
    index = self.empty() ? 0 : std::min(index, self.size() - 1);
    return index < InlineCount ? self.m_inline[index] : self.m_overflow[index - InlineCount];
  }

  uint8_t m_size = 0;
  std::array<T, InlineCount> m_inline{};
  std::unique_ptr<T[]> m_overflow;
};
