#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/events/ring_queue.h"

// A queue of events with its store inside the object. It holds 232 scene events: enough for a rule, not for a frame.
class C_EventQueue final : public C_RingQueue<C_Event> {
 public:
  static constexpr uint32_t kCapacity = 20480;

  std::byte* storage() override { return m_store.data(); }
  uint32_t capacity() const override { return kCapacity; }

 private:
  alignas(Record) std::array<std::byte, kCapacity> m_store{};
};
