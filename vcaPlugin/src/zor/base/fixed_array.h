#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

// Up to N elements in an arena inside the object. The arena is not written before it is used, so a large array costs
// address space only. Staying within N is the caller's duty.
template <class T, size_t N>
class FixedArray {
 public:
  // Defaulted, it would let value initialisation clear the arena.
  FixedArray() {}
  ~FixedArray() { clear(); }

  FixedArray(const FixedArray&) = delete;
  FixedArray& operator=(const FixedArray&) = delete;

  size_t size() const { return m_count; }
  size_t room() const { return N - m_count; }
  bool empty() const { return m_count == 0; }
  bool full() const { return m_count == N; }

  T* data() { return m_arena; }
  const T* data() const { return m_arena; }
  T* begin() { return m_arena; }
  const T* begin() const { return m_arena; }
  T* end() { return m_arena + m_count; }
  const T* end() const { return m_arena + m_count; }

  T& operator[](size_t index) { return std::span(*this)[index]; }
  const T& operator[](size_t index) const { return std::span(*this)[index]; }

  void append(T element) {
    assert(!full());
    std::construct_at(end(), std::move(element));
    ++m_count;
  }

  void appendAll(std::span<const T> elements) {
    assert(elements.size() <= room());
    std::uninitialized_copy(elements.begin(), elements.end(), end());
    m_count += elements.size();
  }

  void resize(size_t count, const T& fill = T{}) {
    assert(count <= N);
    truncate(count);
    std::uninitialized_fill(end(), begin() + count, fill);
    m_count = count;
  }

  void assign(size_t count, const T& fill) {
    clear();
    resize(count, fill);
  }

  void truncate(size_t count) {
    if (count >= m_count) return;
    std::destroy(begin() + count, end());
    m_count = count;
  }

  void clear() { truncate(0); }

  // Removes `count` elements; the later ones move up.
  void erase(size_t index, size_t count = 1) {
    assert(index + count <= m_count);
    std::move(begin() + index + count, end(), begin() + index);
    truncate(m_count - count);
  }

  // Removes `count` elements; the last `count` take their place.
  void replaceWithLast(size_t index, size_t count = 1) {
    assert(index + count <= m_count);
    if (index + count < m_count) std::move(end() - count, end(), begin() + index);
    truncate(m_count - count);
  }

 private:
  size_t m_count = 0;
  union {
    T m_arena[N];
  };
};
