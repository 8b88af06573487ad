/*
 * Compares the movement of a field's cells with a set of directions and a range of speed levels.
 * Each frame refreshes the mask, counts the matching cells, feeds all moving ones to the history
 * and updates the alarm. With autoDirection the history then yields the main flow, and its
 * opposite becomes the direction to judge.
 */
#include "ruleengine/rule_engine/detectors/frame/flow_detector.h"

#include <algorithm>

#include "ruleengine/base/saturate.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"

namespace {

constexpr uint32_t kDirections = VCDPolarCell::kDirections;
// Subtracting an angle from this moves the zero from right to left and reverses the sense: 64,
// which is up, makes 8 steps, and 16 - 8 = 8 is up for cells too.
constexpr uint32_t kHalfTurn = kDirections / 2;

// The settings count 256 to the turn.
uint32_t toSteps(uint8_t angle) { return (angle + 4U) / 8; }
// They start at the right and run counter-clockwise; cells start at the left and run clockwise.
uint32_t toCellDirection(uint8_t angle) { return (kHalfTurn - toSteps(angle)) % kDirections; }

// A bit for each direction within the tolerance.
uint32_t directionsAround(uint32_t centre, uint8_t tolerance) {
  uint32_t directions = 0;
  // Centre 1 with a tolerance of 16, or 2 steps, gives 31, 0, 1, 2 and 3. The subtraction may
  // wrap, which does no harm while kDirections is a power of two.
  for (uint32_t steps = 0; steps <= toSteps(tolerance); ++steps) {
    directions |= 1U << (centre + steps) % kDirections | 1U << (centre - steps) % kDirections;
  }
  return directions;
}

struct SpeedLevels {
  uint8_t min = 1;
  uint8_t max = VCDPolarCell::kMaxLevel;
};

SpeedLevels speedLevels(uint16_t minSpeed, uint16_t maxSpeed) {
  constexpr uint16_t kMedium = 19;
  constexpr uint16_t kFast = 31;
  // Limits in reverse order select all moving levels.
  if (maxSpeed < minSpeed) return {};
  if (maxSpeed >= 1 && maxSpeed <= kMedium) return {1, 1};
  const uint8_t max = maxSpeed <= kFast ? 2 : 3;
  if (minSpeed < kMedium) return {1, max};
  // Taking `max` here keeps the range upright: 31 to 31 gives {2, 2}, 31 to 40 gives {3, 3}.
  return {minSpeed < kFast ? uint8_t{2} : max, max};
}

}  // namespace

bool C_VCDFlowDetector::configure(std::span<const uint8_t> payload) {
  return decodeSettings(payload, decodeVCAConfigFlowDetectorSettings, m_settings);
}

uint32_t C_VCDFlowDetector::judgedDirections() const {
  // Until a main flow is known the set is empty, so no cell counts.
  if (m_settings.autoDirection != 0)
    return m_counterDirection ? directionsAround(*m_counterDirection, m_settings.tolerance1) : 0;
  const uint32_t first = directionsAround(toCellDirection(m_settings.direction1), m_settings.tolerance1);
  if (m_settings.tolerance2 == 0) return first;
  return first | directionsAround(toCellDirection(m_settings.direction2), m_settings.tolerance2);
}

void C_VCDFlowDetector::processFrame() {
  const C_VCDRegionDetector* field = m_scene->findArea(m_settings.areaId);
  m_mask.update(m_map->grid, field, CellMask::FootPoint::Unsupported);

  const uint32_t directions = judgedDirections();
  const SpeedLevels levels = speedLevels(m_settings.minSpeed, m_settings.maxSpeed);
  const auto counts = [&](VCDPolarCell cell) {
    return cell.level() >= levels.min && cell.level() <= levels.max && (directions >> cell.direction() & 1) != 0;
  };

  FlowHistory::Histogram moving{};
  uint32_t counted = 0;
  m_map->grid.forEachCell([&](uint32_t x, uint32_t y) {
    const VCDPolarCell cell = m_map->cell(x, y);
    if (cell.level() == 0 || !m_mask.contains(x, y)) return;
    // Moving cells of any speed and direction enter the history; the limits apply only to
    // `counted`.
    ++moving[cell.direction()];
    if (counts(cell)) ++counted;
  });

  const uint32_t now = m_scene->getCurrentTime();
  const uint32_t seconds = std::max<uint32_t>(m_settings.autoDirection, 1);
  // The history spans autoDirection seconds in kSlots slots. At least 1 second keeps the slot
  // length, by which the history divides, above 0.
  m_history.add(moving, now, seconds * (Time64::kTicksPerSecond / FlowHistory::kSlots));
  m_alarm.update(m_mask.isShareWithin(counted, m_settings.minPercent, m_settings.maxPercent), now,
                 field != nullptr ? field->debounceTicks() : 0);
  if (m_alarm.isOn()) {
    m_map->grid.forEachCell([&](uint32_t x, uint32_t y) {
      if (counts(m_map->cell(x, y)) && m_mask.contains(x, y)) m_map->setAlarm(x, y);
    });
  }
  // Comes last, so what is learned here is judged from the next frame on.
  if (m_settings.autoDirection != 0) learnDirection();
}

void C_VCDFlowDetector::learnDirection() {
  // A tolerance of nearly half a turn leaves the main flow fewer directions.
  const uint32_t tolerance = toSteps(m_settings.tolerance1);
  // The main flow gets what the tolerance leaves over: of 32 directions, 15 steps to either side
  // cover 31 and leave 1 (reach 0), 14 leave 3 (reach 1), 13 leave 5 (reach 2).
  const uint32_t reach = tolerance == kHalfTurn - 1 ? 0 : tolerance == kHalfTurn - 2 ? 1 : 2;
  // 20 percent, 10 s and 400 cells give 90000, which at reach 2 takes 900 cells summed over the
  // history.
  const uint64_t minSupport = uint64_t{m_settings.minPercent} * m_settings.autoDirection * m_mask.count() * 9 / 8;
  m_counterDirection = m_history.mainDirection(reach, minSupport);
  if (m_counterDirection) m_counterDirection = (*m_counterDirection + kHalfTurn) % kDirections;
}

std::array<uint32_t, 8> C_VCDFlowDetector::directionValues() const {
  std::array<uint32_t, 8> values{};
  constexpr uint32_t kSteps = kDirections / 8;
  for (uint32_t direction = 0; direction < kDirections; ++direction) {
    // Sectors are centred on their direction: with 4 steps each, 30, 31, 0 and 1 fall into the
    // first.
    uint32_t& value = values[(direction + kSteps / 2) / kSteps % values.size()];
    value = saturate<uint32_t>(value + m_history.sum()[direction]);
  }
  return values;
}
