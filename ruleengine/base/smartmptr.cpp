#include "ruleengine/base/smartmptr.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/memory_manager.h"

// A block is [padding] [MemoryManager*] count elements terminator; a heap block has neither of the first two. A
// MemoryManager promises no alignment, so the header is only ever copied, never pointed at.
namespace {

constexpr size_t kHeapHeaderSize = sizeof(uint32_t);
constexpr size_t kAllocatorHeaderSize = sizeof(void*) + kHeapHeaderSize;

std::byte* bytesBefore(const void* elements, size_t count) {
  return static_cast<std::byte*>(const_cast<void*>(elements)) - count;
}

}  // namespace

template <class T>
smartmptr<T>::smartmptr(uint32_t capacity, uint16_t growthStep, MemoryManager* allocator)
    : smartmptr(capacity, allocator) {
  if (!hasBlock()) return;
  Outside block = outside();
  block.growthStep = growthStep;
  setOutside(block);
}

template <class T>
smartmptr<T>& smartmptr<T>::operator=(const smartmptr& other) {
  if (this != &other) smartmptr(other).swap(*this);
  return *this;
}

template <class T>
smartmptr<T>& smartmptr<T>::operator=(smartmptr&& other) noexcept {
  smartmptr(std::move(other)).swap(*this);
  return *this;
}

template <class T>
bool smartmptr<T>::allocate(uint32_t capacity, MemoryManager* allocator) {
  smartmptr().swap(*this);
  if (capacity <= kInlineCapacity) return true;

  capacity = std::min(capacity, kMaxLength);
  const size_t headerSize = allocator ? kAllocatorHeaderSize : kHeapHeaderSize;
  const size_t elementsSize = (capacity + 1) * sizeof(T);
  void* block = allocator ? allocator->allocate(headerSize + elementsSize + alignof(T) - 1)
                          : trackingAlloc(__FILE__, __LINE__, headerSize + elementsSize, alignof(T));
  if (!block) return false;

  const auto padding = static_cast<uint8_t>(-(reinterpret_cast<uintptr_t>(block) + headerSize) % alignof(T));
  std::byte* header = static_cast<std::byte*>(block) + padding;
  if (allocator) std::memcpy(header, &allocator, sizeof(void*));
  std::memset(header + headerSize, 0, elementsSize);
  setOutside({reinterpret_cast<const T*>(header + headerSize), static_cast<uint16_t>(capacity), 0, padding,
              allocator ? Mode::AllocatorBlock : Mode::HeapBlock});
  setReferenceCount(1);
  return true;
}

template <class T>
uint32_t smartmptr<T>::referenceCount() const {
  uint32_t count = 0;
  if (hasBlock()) std::memcpy(&count, bytesBefore(outside().elements, kHeapHeaderSize), sizeof count);
  return count;
}

template <class T>
MemoryManager* smartmptr<T>::allocator() const {
  MemoryManager* source = nullptr;
  if (mode() == Mode::AllocatorBlock) {
    std::memcpy(&source, bytesBefore(outside().elements, kAllocatorHeaderSize), sizeof(void*));
  }
  return source;
}

template <class T>
bool smartmptr<T>::copyTo(std::span<T> buffer) const {
  if (!buffer.data() || buffer.size() < m_length) return false;
  std::memmove(buffer.data(), data(), m_length * sizeof(T));
  if (buffer.size() > m_length) buffer[m_length] = 0;
  return true;
}

template <class T>
bool smartmptr<T>::reserve(uint32_t count) {
  if (canWriteInPlace(count)) return true;
  smartmptr replacement;
  if (!prepareReplacement(count, replacement)) return false;
  swap(replacement);
  return true;
}

template <class T>
bool smartmptr<T>::appendN(const T* elements, size_t count) {
  if (count == 0) return true;
  if (canWriteInPlace(count)) {
    appendInPlace(elements, count);
    return true;
  }
  // The old storage stays until the copy is done, because the elements may lie in it.
  smartmptr replacement;
  if (!prepareReplacement(count, replacement)) return false;
  replacement.appendInPlace(elements, count);
  swap(replacement);
  return true;
}

template <class T>
T* smartmptr<T>::extend(uint32_t count) {
  if (!reserve(count)) return nullptr;
  addLength(count);
  return ownElements() + (m_length - count);
}

template <class T>
T* smartmptr<T>::writableTail(uint32_t count) {
  if (!reserve(count)) throw std::length_error("buffer size > UINT16_MAX not supported!");
  return ownElements() + m_length;
}

template <class T>
void smartmptr<T>::setLength(uint32_t length) {
  if (!reserve(0)) return;
  m_length = std::min(length, capacity());
  ownElements()[m_length] = 0;
}

template <class T>
uint32_t smartmptr<T>::addLength(uint32_t count) {
  const uint32_t before = m_length;
  setLength(before + std::min(count, kMaxLength));
  return m_length - before;
}

template <class T>
void smartmptr<T>::clearText() {
  if (canWriteInPlace(0)) {
    std::fill_n(ownElements(), m_length, T{});
    m_length = 0;
  } else {
    *this = smartmptr(capacity(), allocator());
  }
}

template <class T>
int smartmptr<T>::compare(const smartmptr& a, const smartmptr& b) {
  if (a.m_length != b.m_length) return a.m_length - b.m_length;
  using Unsigned = std::make_unsigned_t<T>;
  const T* other = b.data();
  for (const T element : a) {
    if (element != *other) return static_cast<Unsigned>(element) < static_cast<Unsigned>(*other) ? -1 : 1;
    if (element == 0) break;
    ++other;
  }
  return 0;
}

template <class T>
void smartmptr<T>::borrowElements(const T* elements, size_t count) {
  smartmptr().swap(*this);
  if (!elements) return;
  setOutside({elements, 0, 0, 0, Mode::Borrowed});
  m_length = std::min<size_t>(count, kMaxLength);
}

template <class T>
bool smartmptr<T>::canWriteInPlace(size_t count) const {
  return (mode() == Mode::Inline || referenceCount() == 1) && count <= capacity() - m_length;
}

// Fills an empty value with this one's content, in storage of its own that has room for count more elements.
template <class T>
bool smartmptr<T>::prepareReplacement(size_t count, smartmptr& replacement) const {
  if (count > kMaxLength - m_length) return false;
  const uint32_t needed = m_length + count;
  uint32_t newCapacity = capacity();
  if (needed > newCapacity) {
    const uint32_t stepped = newCapacity + (hasBlock() ? outside().growthStep : 0);
    newCapacity = stepped >= needed && stepped <= kMaxLength ? stepped : needed;
  }
  if (!replacement.allocate(newCapacity, allocator())) return false;
  replacement.appendInPlace(data(), m_length);
  return true;
}

template <class T>
void smartmptr<T>::appendInPlace(const T* elements, size_t count) {
  T* tail = ownElements() + m_length;
  std::memmove(tail, elements, count * sizeof(T));
  tail[count] = 0;
  m_length += count;
}

template <class T>
void smartmptr<T>::setReferenceCount(uint32_t count) const {
  std::memcpy(bytesBefore(outside().elements, kHeapHeaderSize), &count, sizeof count);
}

template <class T>
void smartmptr<T>::dropReference() {
  const Outside block = outside();
  if (const uint32_t count = referenceCount(); count > 1) {
    setReferenceCount(count - 1);
  } else if (MemoryManager* source = allocator()) {
    source->release(bytesBefore(block.elements, kAllocatorHeaderSize + block.padding));
  } else {
    trackingFree(__FILE__, __LINE__, bytesBefore(block.elements, kHeapHeaderSize));
  }
}

template <class T>
void smartmptr<T>::copyFrom(const smartmptr& other) {
  if (other.isBorrowedConstant()) {
    appendN(other.data(), other.m_length);
    return;
  }
  std::memcpy(m_storage, other.m_storage, sizeof m_storage);
  m_length = other.m_length;
  if (hasBlock()) setReferenceCount(referenceCount() + 1);
}

template <class T>
void smartmptr<T>::moveFrom(smartmptr& other) {
  if (other.isBorrowedConstant()) {
    copyFrom(other);
  } else {
    swap(other);
  }
}

template <class T>
void smartmptr<T>::swap(smartmptr& other) {
  std::swap(m_storage, other.m_storage);
  std::swap(m_length, other.m_length);
}

template class smartmptr<char>;
template class smartmptr<char16_t>;
template class smartmptr<int32_t>;
template class smartmptr<uint32_t>;
