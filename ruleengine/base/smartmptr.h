#pragma once

#include <cstdint>
#include <cstring>
#include <span>

class MemoryManager;

// A 16-byte value that holds up to 65535 elements and a zero element after them. A few elements live in the value
// itself; more live in a counted block that copies share until one of them is changed. The block comes from the heap or
// from a MemoryManager, which is then used for later blocks too. A value may also borrow elements, which it never
// writes and which may lack the zero element; a copy or a move of such a value owns its elements.
//
// An operation that fails, for lack of memory or for the limit, leaves the value as it was. The counts are not atomic:
// values that share a block belong to one thread at a time.
//
// Exists for char, char16_t, int32_t and uint32_t.
template <class T>
class smartmptr {
 public:
  using value_type = T;
  using const_iterator = const T*;

  static constexpr uint32_t kMaxLength = UINT16_MAX;
  static constexpr uint32_t kInlineCapacity = 14 / sizeof(T) - 1;

  smartmptr() = default;

  // Empty, with room for capacity elements when that can be had.
  explicit smartmptr(uint32_t capacity, MemoryManager* allocator = nullptr) { allocate(capacity, allocator); }

  // The first block, if there is one, grows by at least growthStep elements; later ones grow by what is needed.
  smartmptr(uint32_t capacity, uint16_t growthStep, MemoryManager* allocator);

  smartmptr(const smartmptr& other) { copyFrom(other); }
  smartmptr(smartmptr&& other) noexcept { moveFrom(other); }
  smartmptr& operator=(const smartmptr& other);
  smartmptr& operator=(smartmptr&& other) noexcept;
  ~smartmptr() {
    if (hasBlock()) dropReference();
  }

  // Drops the content and makes room for capacity elements. On failure the value is empty.
  bool allocate(uint32_t capacity, MemoryManager* allocator = nullptr);

  // Valid until the value is changed, moved or destroyed.
  const T* data() const { return mode() == Mode::Inline ? reinterpret_cast<const T*>(m_storage) : outside().elements; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + m_length; }
  T operator[](uint32_t index) const { return data()[index]; }

  uint32_t length() const { return m_length; }
  bool isEmpty() const { return m_length == 0; }
  uint32_t capacity() const { return mode() == Mode::Inline ? kInlineCapacity : outside().capacity; }
  uint32_t freeSpace() const { return isBorrowedConstant() ? 0 : capacity() - m_length; }
  bool isBorrowedConstant() const { return mode() == Mode::Borrowed; }

  // How many values share the block; 0 without a block.
  uint32_t referenceCount() const;

  // Where the block came from; null for the heap and without a block.
  MemoryManager* allocator() const;

  // False when the buffer is null or too short. A buffer of exactly the length gets no terminator.
  bool copyTo(std::span<T> buffer) const;

  // Makes the storage this value's own, with room for count more elements.
  bool reserve(uint32_t count);

  // The elements may be this value's own.
  bool appendN(const T* elements, size_t count);

  // Lengthens the value by count elements for the caller to fill; null on failure.
  T* extend(uint32_t count);

  // Room for count elements and a terminator after the content; addLength() takes over what was written there.
  // Throws std::length_error when the room cannot be had.
  T* writableTail(uint32_t count);

  // Both stop at the capacity. addLength() returns what it added.
  void setLength(uint32_t length);
  uint32_t addLength(uint32_t count);

  // Wipes the content and keeps the capacity.
  void clearText();

  // Shorter values come first, by the difference of the lengths. Values of one length give -1, 0 or 1, comparing their
  // elements as unsigned numbers up to the first zero. The order of names in stored configurations depends on this.
  static int compare(const smartmptr& a, const smartmptr& b);

  friend bool operator==(const smartmptr& a, const smartmptr& b) { return compare(a, b) == 0; }
  friend bool operator<(const smartmptr& a, const smartmptr& b) { return compare(a, b) < 0; }

 protected:
  void borrowElements(const T* elements, size_t count);

  // The elements, made this value's own first; null on failure.
  T* writableData() { return reserve(0) ? ownElements() : nullptr; }

 private:
  enum class Mode : uint8_t { Inline, Borrowed, HeapBlock, AllocatorBlock };

  // What the storage holds in every mode but Inline.
  struct [[gnu::packed]] Outside {
    const T* elements;
    uint16_t capacity;
    uint16_t growthStep;
    uint8_t padding;  // Bytes before the block's header that align the elements.
    Mode mode;
  };

  // The mode byte is 0 for an inline value, so it doubles as (part of) the terminator of a full one.
  Mode mode() const { return static_cast<Mode>(m_storage[sizeof m_storage - 1]); }
  bool hasBlock() const { return mode() >= Mode::HeapBlock; }

  Outside outside() const {
    Outside outside;
    std::memcpy(&outside, m_storage, sizeof outside);
    return outside;
  }
  void setOutside(const Outside& outside) { std::memcpy(m_storage, &outside, sizeof outside); }

  T* ownElements() { return const_cast<T*>(data()); }
  bool canWriteInPlace(size_t count) const;
  bool prepareReplacement(size_t count, smartmptr& replacement) const;
  void appendInPlace(const T* elements, size_t count);
  void setReferenceCount(uint32_t count) const;
  void dropReference();
  void copyFrom(const smartmptr& other);
  void moveFrom(smartmptr& other);
  void swap(smartmptr& other);

  alignas(void*) unsigned char m_storage[sizeof(Outside)] = {};
  uint16_t m_length = 0;
};

extern template class smartmptr<char>;
extern template class smartmptr<char16_t>;
extern template class smartmptr<int32_t>;
extern template class smartmptr<uint32_t>;
