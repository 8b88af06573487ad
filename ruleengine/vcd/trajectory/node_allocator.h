#pragma once

#include <cstdint>
#include <new>
#include <utility>

template <class T>
struct C_VCDSingleLinkedItem {
  T item{};
  C_VCDSingleLinkedItem* next = nullptr;
};

// Where a List gets its nodes. It must outlive the lists that it serves. Not thread-safe.
template <class Node>
class C_VCDAllocator {
 public:
  C_VCDAllocator() = default;
  C_VCDAllocator(const C_VCDAllocator&) = delete;
  C_VCDAllocator& operator=(const C_VCDAllocator&) = delete;
  virtual ~C_VCDAllocator() = default;

  // Null when there is no node to be had. A recycled node keeps its old item.
  virtual Node* allocate() = 0;
  virtual void release(Node* /*node*/) {}
  virtual bool isDynamic() const = 0;
};

// Takes nodes from the heap and keeps the released ones, so that refilling a list does not touch the heap again.
template <class Node>
class C_VCDDynamicListAllocator : public C_VCDAllocator<Node> {
 public:
  ~C_VCDDynamicListAllocator() override {
    while (Node* node = m_freeHead) {
      m_freeHead = node->next;
      delete node;
    }
  }

  Node* allocate() override {
    if (!m_freeHead) {
      Node* fresh = new (std::nothrow) Node;
      m_createdCount += fresh != nullptr;
      return fresh;
    }
    Node* recycled = m_freeHead;
    m_freeHead = std::exchange(recycled->next, nullptr);
    --m_freeCount;
    return recycled;
  }

  void release(Node* node) override {
    if (!node) return;
    node->next = std::exchange(m_freeHead, node);
    ++m_freeCount;
  }

  bool isDynamic() const override { return true; }

  uint32_t freeCount() const { return m_freeCount; }
  uint32_t createdCount() const { return m_createdCount; }

 private:
  Node* m_freeHead = nullptr;
  uint32_t m_freeCount = 0;
  uint32_t m_createdCount = 0;
};
