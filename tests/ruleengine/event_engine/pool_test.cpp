/*
 * Checks the fixed-size pool and the ring queue: both refuse when exhausted, and both can be used
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "ruleengine/event_engine/list_allocator.h"
#include "ruleengine/event_engine/queue.h"

namespace {

TEST(EventPool, HandsOutEachItemOnceAndTakesOnlyItsOwnBack) {
  C_VCDStaticListAllocator2 pool;
  EXPECT_EQ(pool.allocate(), nullptr);
  // Items of 9 bytes are rounded up to 16, which gives the offsets 0, 16 and 32 below.
  ASSERT_TRUE(pool.init(9, 3));
  const std::set<void*> items = {pool.allocate(), pool.allocate(), pool.allocate()};
  auto* first = static_cast<std::byte*>(*items.begin());
  EXPECT_EQ(items, (std::set<void*>{first, first + 16, first + 32}));
  EXPECT_EQ(pool.allocate(), nullptr);

  // One step past the last item, a foreign address and null must all leave the free list alone.
  pool.destroy(first + 48);
  pool.destroy(&pool);
  pool.destroy(nullptr);
  EXPECT_EQ(pool.freeItems(), 0);
  pool.destroy(first + 16);
  // The highest use does not fall when an item comes back.
  EXPECT_EQ(pool.highestUse(), 3);
  EXPECT_EQ(pool.allocate(), first + 16);
}

TEST(EventQueue, KeepsTheOrderRoundItsEnd) {
  EXPECT_EQ(C_Queue<int>::Create(nullptr, 4), nullptr);
  // One capacity is a power of two and one is not, so wrapping must work for either.
  for (const int capacity : {32, 33}) {
    const auto queue = C_Queue<int>::Create("ring", capacity);
    int value = -1;
    EXPECT_FALSE(queue->pop(value));
    // Moves the start on by one, so that filling the queue has to pass the end of its memory.
    EXPECT_TRUE(queue->push(99) && queue->pop(value));
    for (int i = 0; i < capacity; ++i) EXPECT_TRUE(queue->push(i));
    EXPECT_FALSE(queue->push(99));
    for (int i = 0; i < capacity; ++i) EXPECT_TRUE(queue->pop(value) && value == i);
    EXPECT_FALSE(queue->pop(value));
  }
}

}  // namespace
