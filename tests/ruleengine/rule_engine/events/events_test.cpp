/*
 * Exercises the event queues and the links between event sources and sinks. The ring queues are
 * run against a simple model, a deque or a vector of expected ids, under a fixed random sequence
 * that mixes two record sizes. A push returns the stored copy or null, and that pointer is what
 * the tests use to check reuse of room, stable addresses and refusals. The last test follows
 * events from a source through a callback to its owner.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/events/event_queue.h"
#include "ruleengine/rule_engine/events/growing_queue.h"
#include "tests/support/allocation_counter.h"

namespace {

TEST(EventQueue, Holds232SceneEventsAndWrapsIntoTheRoomOfAPoppedOne) {
  C_EventQueue queue;
  const C_EventVCA event(makeEventId(VCAEventType::Split), 900, 7, 8, {1, 2, 3, 4}, 5, 6);
  const C_Event* first = queue.push(event);
  // Fills the queue until a push is refused; the count below includes the first push.
  while (queue.push(event) != nullptr) {
  }
  EXPECT_EQ(queue.count(), 232u);

  queue.pop();
  const auto* copy = safeDowncast<C_EventVCA>(queue.push(event));
  // With the queue full, the new copy can only go where the oldest one was. The next push is
  // refused again, as one pop makes room for one event of this size.
  ASSERT_EQ(copy, first);
  EXPECT_EQ(queue.push(event), nullptr);
  EXPECT_EQ(copy->m_subId, 8u);
  EXPECT_EQ(copy->m_box, event.m_box);
  EXPECT_EQ(copy->eventTime(), 900u);
}

TEST(RingQueue, KeepsTheOrderOfMixedSizesInBothDirections) {
  C_DynamicRingQueue<C_Event> queue;
  // Without a store a push is refused, and a store that exists is not replaced by a second
  // allocate.
  EXPECT_EQ(queue.push(C_EventState()), nullptr);
  ASSERT_TRUE(queue.allocate(400));
  EXPECT_FALSE(queue.allocate(800));

  std::mt19937 random(1);
  std::deque<uint32_t> expected;
  C_EventVCA large;
  C_EventState small;
  for (uint32_t id = 0; id < 3000; ++id) {
    C_Event& event = random() % 2 != 0 ? static_cast<C_Event&>(large) : small;
    event.m_eventId = id;
    if (random() % 2 == 0) {
      // Also called on an empty queue, where it must change nothing; the model skips its own pop
      // then.
      queue.pop();
      if (!expected.empty()) expected.pop_front();
    } else if (queue.push(event) != nullptr) {
      expected.push_back(id);
    } else {
      // A refusal is accepted only while two or more events take up the store.
      ASSERT_GE(queue.count(), 2u) << "refused with most of the store free";
    }
    std::deque<uint32_t> forwards, backwards;
    for (const C_Event& stored : queue) forwards.push_back(stored.eventId());
    // Walks the previous links from the newest event. Pushing to the front restores the age order,
    // so both walks compare with the same model.
    for (auto* record = queue.tail(); record; record = record->previous)
      backwards.push_front(record->element().eventId());
    ASSERT_EQ(forwards, expected);
    ASSERT_EQ(backwards, expected);
  }
}

TEST(GrowingRingQueue, KeepsOrderAndAddressesWhileItGrowsAndThenAllocatesNoMore) {
  C_GrowingRingQueue<C_Event> queue;
  ASSERT_TRUE(queue.allocate(3 * C_RingQueue<C_Event>::recordSize(sizeof(C_EventVCA))));
  C_EventVCA large;
  C_EventState small;
  std::mt19937 random(1);
  // Mostly pushes at first, mostly pops at the end. The expected copies and their ids, from the oldest on; its store
  // is allocated here.
  std::vector<std::pair<const C_Event*, uint32_t>> stored;
  stored.reserve(600);
  const auto run = [&] {
    stored.clear();
    size_t oldest = 0;
    for (uint32_t id = 0; id < 600; ++id) {
      // The chance of a pop is id / 600: none at first, nearly certain at the end. The queue
      // therefore grows early and is drained late.
      if (random() % 600 < id) {
        ASSERT_EQ(queue.front(), oldest < stored.size() ? stored[oldest].first : nullptr);
        queue.pop();
        // Stops at the end of the list, just as a pop on the empty queue has no effect.
        oldest = std::min(oldest + 1, stored.size());
      } else {
        C_Event& event = random() % 2 != 0 ? static_cast<C_Event&>(large) : small;
        event.m_eventId = id;
        const C_Event* copy = queue.push(event);
        ASSERT_NE(copy, nullptr);
        stored.emplace_back(copy, id);
      }
      ASSERT_EQ(queue.count(), stored.size() - oldest);
      // Reads through the pointers returned by the pushes, so a copy that moved or was overwritten
      // during growth would show up.
      for (size_t i = oldest; i < stored.size(); ++i) ASSERT_EQ(stored[i].first->eventId(), stored[i].second);
    }
    for (; oldest < stored.size(); ++oldest) {
      ASSERT_EQ(queue.front(), stored[oldest].first);
      queue.pop();
    }
    EXPECT_TRUE(queue.empty());
  };
  run();
  const size_t grown = queue.capacity();
  EXPECT_GT(grown, 30 * C_RingQueue<C_Event>::recordSize(sizeof(C_EventVCA)));

  // The same seed repeats the same pushes, pops and sizes, so the second run needs no more room
  // than the first has left behind.
  random.seed(1);
  const test::AllocationCounter allocations;
  run();
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_EQ(queue.capacity(), grown);
}

TEST(EventFlow, ASourceServesOnlyItsConnectedSinkAndACallbackOnlyItsOwner) {
  struct Owner {
    void take(C_Event& event) { ids.push_back(event.eventId()); }
    std::vector<uint32_t> ids;
  } owner;
  C_SingleEventCallback<C_EventForwarder, Owner> callback, other;
  C_SingleCBEventSource<C_EventSource> source;
  const auto send = [&](uint32_t id) {
    C_EventVCA event(id, 0);
    source.send(event);
  };

  EXPECT_TRUE(source.connect(callback));
  EXPECT_FALSE(source.connect(other));
  EXPECT_FALSE(callback.connect(other));
  // The callback is connected but not yet bound, so event 1 reaches nobody.
  send(1);
  callback.bind(owner, &Owner::take);
  // Disconnecting a sink that was never connected leaves the existing link alone: event 2 still
  // arrives.
  source.disconnect(other);
  send(2);
  source.disconnect(callback);
  send(3);
  EXPECT_EQ(owner.ids, std::vector<uint32_t>{2});
}

}  // namespace
