#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/trajectory/node_allocator.h"

// A singly linked list on borrowed nodes. Without an allocator nothing can be appended.
template <class T>
class List {
 public:
  using Node = C_VCDSingleLinkedItem<T>;
  using Allocator = C_VCDAllocator<Node>;

  template <class Item>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    explicit Iterator(Node* node = nullptr) : m_node(node) {}

    Item& operator*() const { return m_node->item; }
    Item* operator->() const { return &m_node->item; }
    // Stays at the end once there.
    Iterator& operator++() {
      if (m_node) m_node = m_node->next;
      return *this;
    }
    Iterator operator++(int) { return std::exchange(*this, std::next(*this)); }
    bool operator==(const Iterator&) const = default;

   private:
    Node* m_node;
  };

  explicit List(Allocator* allocator = nullptr) : m_allocator(allocator) {}
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { clear(); }

  Allocator* allocator() const { return m_allocator; }
  // Gives the nodes back to the former allocator first.
  void setAllocator(Allocator* allocator) {
    clear();
    m_allocator = allocator;
  }

  bool empty() const { return m_count == 0; }
  uint32_t size() const { return m_count; }
  // The list must not be empty.
  T& front() { return m_head->item; }
  const T& front() const { return m_head->item; }
  T& back() { return m_tail->item; }
  const T& back() const { return m_tail->item; }

  Iterator<T> begin() { return Iterator<T>(m_head); }
  Iterator<T> end() { return Iterator<T>(); }
  Iterator<const T> begin() const { return Iterator<const T>(m_head); }
  Iterator<const T> end() const { return Iterator<const T>(); }

  // False, with the list unchanged, when there is no node. This form leaves the item as the allocator gave it.
  bool push_back() {
    Node* node = m_allocator ? m_allocator->allocate() : nullptr;
    if (!node) return false;
    node->next = nullptr;
    (m_tail ? m_tail->next : m_head) = node;
    m_tail = node;
    ++m_count;
    return true;
  }

  bool push_back(const T& item) {
    if (!push_back()) return false;
    back() = item;
    return true;
  }

  void pop_front() {
    Node* node = m_head;
    if (!node) {
      vcaLogString("ERROR List::pop_front call of empty list!\n");
      return;
    }
    m_head = std::exchange(node->next, nullptr);
    if (!m_head) m_tail = nullptr;
    --m_count;
    m_allocator->release(node);
  }

  void clear() {
    while (m_head) pop_front();
  }

  // Exchanges the allocators too.
  void swap(List& other) noexcept {
    std::swap(m_allocator, other.m_allocator);
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_count, other.m_count);
  }

 private:
  Allocator* m_allocator;
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  uint32_t m_count = 0;
};
