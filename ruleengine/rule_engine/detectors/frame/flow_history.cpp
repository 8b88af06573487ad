#include "ruleengine/rule_engine/detectors/frame/flow_history.h"

#include <algorithm>
#include <numeric>

#include "ruleengine/rule_engine/detectors/detector_support.h"

namespace {

constexpr uint32_t kDirections = VCDPolarCell::kDirections;

// What a cell costs a candidate for the main direction, by the steps between the two. Those far off all cost the same,
// so that a second stream does not pull the result to the middle.
constexpr std::array<uint64_t, 6> kCostBySteps{0, 1852, 6543, 11853, 15314, 16064};
// The costs are taken of a histogram scaled down to this many cells, which keeps them within 32 bits.
constexpr uint64_t kMaxScaledTotal = 267365;

// The cells that move exactly that many steps off a direction, to either side.
uint64_t cellsOff(const FlowHistory::Histogram& cells, uint32_t direction, uint32_t steps) {
  const uint32_t ahead = (direction + steps) % kDirections;
  const uint32_t behind = (direction - steps) % kDirections;
  return cells[ahead] + (behind != ahead ? cells[behind] : 0);
}

}  // namespace

void FlowHistory::advance(uint32_t now, uint32_t slotTicks) {
  uint32_t passed = (now - m_slotStart) / slotTicks;
  if (!m_lastTime || ticksSince(*m_lastTime, now) < 0 || passed >= kSlots) {
    *this = {};
    m_slotStart = now;
    passed = 0;
  }
  m_lastTime = now;
  for (; passed > 0; --passed) {
    m_slotStart += slotTicks;
    m_slot = (m_slot + 1) % kSlots;
    for (uint32_t direction = 0; direction < kDirections; ++direction) m_sum[direction] -= m_slots[m_slot][direction];
    m_slots[m_slot] = {};
  }
}

void FlowHistory::add(const Histogram& frame, uint32_t now, uint32_t slotTicks) {
  advance(now, slotTicks);
  for (uint32_t direction = 0; direction < kDirections; ++direction) {
    m_slots[m_slot][direction] += frame[direction];
    m_sum[direction] += frame[direction];
  }
}

std::optional<uint32_t> FlowHistory::mainDirection(uint32_t reach, uint64_t minSupport) const {
  const uint64_t total = std::accumulate(m_sum.begin(), m_sum.end(), uint64_t{0});
  if (total == 0) return std::nullopt;
  uint32_t shift = 0;
  while (total >> shift > kMaxScaledTotal) shift += 2;

  Histogram costs{};
  for (uint32_t direction = 0; direction < kDirections; ++direction) {
    for (uint32_t steps = 1; steps <= kDirections / 2; ++steps) {
      const uint64_t cost = kCostBySteps[std::min<size_t>(steps, kCostBySteps.size() - 1)];
      costs[direction] += cost * (cellsOff(m_sum, direction, steps) >> shift);
    }
  }
  const auto best = static_cast<uint32_t>(std::min_element(costs.begin(), costs.end()) - costs.begin());

  uint64_t support = 0;
  for (uint32_t steps = 0; steps <= reach; ++steps) support += cellsOff(m_sum, best, steps);
  if (100 * support * (3 - reach) < minSupport) return std::nullopt;
  return best;
}
