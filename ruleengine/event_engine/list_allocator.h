#pragma once

#include <cstddef>
#include <cstdint>

#include "ruleengine/base/allocation.h"

// A source of raw items of one size. Not thread-safe.
class C_VCDAllocator2 {
 public:
  virtual ~C_VCDAllocator2() = default;

  // Null when there is none to be had.
  virtual void* allocate() = 0;
  // For a caller that knows that an item is free.
  virtual void* allocateUnchecked() = 0;
  // Takes an item back. Null is allowed.
  virtual void destroy(void* item) = 0;

  virtual uint32_t itemCount() const = 0;
  // The most items that were ever out at once.
  virtual uint32_t highestUse() const = 0;
};

// A fixed number of items in one block, aligned to 8 bytes. The item returned last is handed out first.
class C_VCDStaticListAllocator2 final : public C_VCDAllocator2 {
 public:
  // Drops the old items. False when memory runs out; there are no items then. A count of 0 changes nothing.
  bool init(uint32_t itemSize, uint32_t itemCount);

  void* allocate() override;
  void* allocateUnchecked() override;
  // A pointer from elsewhere is logged and ignored.
  void destroy(void* item) override;

  uint32_t itemCount() const override { return m_itemCount; }
  uint32_t highestUse() const override { return m_highestUse; }
  uint32_t freeItems() const { return m_freeItems; }

 private:
  struct FreeItem {
    FreeItem* next;
  };

  void link(void* item);

  uint32_t m_itemSize = 0;
  uint32_t m_itemCount = 0;
  uint32_t m_freeItems = 0;
  uint32_t m_highestUse = 0;
  TrackedArray<std::byte> m_storage;
  FreeItem* m_head = nullptr;
};
