#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ruleengine/vcd/maps/cell_maps.h"

// How many cells have moved in each direction during the last kSlots stretches of time.
class FlowHistory {
 public:
  static constexpr uint32_t kSlots = 12;
  using Histogram = std::array<uint64_t, VCDPolarCell::kDirections>;

  // Forgets everything when time has gone backwards.
  void add(const Histogram& frame, uint32_t now, uint32_t slotTicks);
  const Histogram& sum() const { return m_sum; }

  // The direction around which the flow gathers. Nothing without flow, and when the cells within `reach` (0 to 2) steps
  // of it, times 100 x (3 - reach), are fewer than `minSupport`.
  std::optional<uint32_t> mainDirection(uint32_t reach, uint64_t minSupport) const;

 private:
  void advance(uint32_t now, uint32_t slotTicks);

  std::array<Histogram, kSlots> m_slots{};
  Histogram m_sum{};
  uint32_t m_slot = 0;
  uint32_t m_slotStart = 0;
  std::optional<uint32_t> m_lastTime;
};
