#include "ruleengine/rule_engine/world/counters.h"

#include <algorithm>

#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/log.h"
#include "ruleengine/base/utf_conversion.h"
#include "ruleengine/rule_engine/events/event_type.h"
#include "ruleengine/rule_engine/scene/read_world_state.h"
#include "ruleengine/vcd/config/sections/detectors.h"

namespace {

constexpr int32_t kSecond = Time64::kTicksPerSecond;
constexpr int32_t kMaxReportGap = 2 * kSecond;
constexpr int32_t kMinMessageGap = kSecond;
// The time of the last message is pulled along, so that a quiet spell never looks like a jump back.
constexpr int32_t kMaxMessageAge = 60 * kSecond;

constexpr uint32_t kCyclicMode = 1;
constexpr uint32_t kReportEntrySize = 70;
constexpr uint32_t kMaxReportEntries = (kCounterValuesSize - 1) / kReportEntrySize;

// Whether `later` counts what `earlier` counted, in the same way.
bool countsAlike(const VCDCounter& earlier, const VCDCounter& later) {
  return earlier.m_number == later.m_number && earlier.m_input == later.m_input && earlier.m_min == later.m_min &&
         earlier.m_max == later.m_max && earlier.m_cyclic == later.m_cyclic;
}

bool isCounterNumber(uint32_t number) { return number >= 1 && number <= kMaxCounterId; }

bool checkNumber(uint32_t number) {
  if (!isCounterNumber(number)) vcaLog("ERROR invalid id %d\n", number);
  return isCounterNumber(number);
}

VCDCounter makeCounter(const VCAConfigCounterSettings& settings) {
  VCDCounter counter;
  counter.m_number = settings.id;
  counter.m_input = eventInstanceOf(settings.eventId);
  counter.m_kind = static_cast<uint16_t>(eventTypeOf(settings.eventId));
  counter.m_min = counter.m_value = counter.m_given = settings.start;
  counter.m_max = settings.end;
  counter.m_range = settings.end > settings.start ? settings.end - settings.start : 0;
  counter.m_report = settings.report != 0;
  counter.m_cyclic = settings.mode == kCyclicMode;

  std::array<char16_t, std::tuple_size_v<decltype(counter.m_name)> + 1> terminated{};
  utf8ToUtf16({settings.name.data(), settings.name.size()}, terminated);
  std::copy_n(terminated.begin(), counter.m_name.size(), counter.m_name.begin());
  return counter;
}

}  // namespace

bool C_VCDCounterBlock::configureCounter(const VCAConfigCounterSettings& settings) {
  const bool inRange = checkNumber(settings.id);
  const uint32_t index = settings.id - 1U;
  if (!inRange || m_counters[index].m_number != 0) {
    if (inRange) vcaLog("ERROR id %d used before\n", settings.id);
    vcaLogString("ERROR configureCounter\n");
    return false;
  }
  VCDCounter& counter = m_counters[index] = makeCounter(settings);
  if (const VCDCounter& kept = m_kept[index]; countsAlike(kept, counter)) {
    counter.m_value = kept.m_value;
    counter.m_wraps = kept.m_wraps;
    counter.m_given = kept.m_given;
  }
  m_order.add(index);
  if (m_counters[index].m_report) m_reportList.add(index);
  return true;
}

void C_VCDCounterBlock::clearCounters(bool keepValues) {
  m_kept = keepValues ? m_counters : decltype(m_kept){};
  m_counters = {};
  m_order = m_reportList = {};
  if (!keepValues) m_now = m_lastReport = m_lastMessage = 0;
}

bool C_VCDCounterBlock::writeReport(uint8_t* buffer, uint32_t& size) const {
  if (buffer == nullptr || size < kCounterValuesSize) {
    vcaLog("C_VCDWorldState::readCounterValues failed because of size %d\n", size);
    return false;
  }
  std::fill_n(buffer, size, 0);
  C_VCDBitWriter writer(buffer, size);
  const uint32_t count = std::min(reportedCounterCount(), kMaxReportEntries);
  writer.putU8(static_cast<uint8_t>(count));
  for (uint32_t i = 0; i < count; ++i) {
    const VCDCounter& counter = reportedCounter(i);
    writer.putU8(static_cast<uint8_t>(counter.m_number));
    writer.putU8(0);
    for (const char16_t unit : counter.m_name) writer.putU16(unit);
    writer.putU32(counter.value());
  }
  size = writer.bytesUsed();
  return true;
}

uint32_t C_VCDCounterBlock::valueOf(uint32_t number) const {
  return isCounterNumber(number) ? m_counters[number - 1].value() : 0;
}

bool C_VCDCounterBlock::setValue(uint32_t number, uint32_t value) {
  if (!checkNumber(number)) return false;
  VCDCounter& counter = m_counters[number - 1];
  value = std::max(std::min(value, counter.m_max), counter.m_min);
  // An expression gives its value in every evaluation; one that stays at the end has wrapped once, not at each.
  if (value != counter.m_given) change(counter, value);
  return true;
}

void C_VCDCounterBlock::stepCounters(uint32_t input) {
  for (const uint8_t index : m_order) {
    VCDCounter& counter = m_counters[index];
    if (counter.m_input != input) continue;
    if (counter.m_cyclic || counter.m_value < counter.m_max) change(counter, counter.m_value + 1);
  }
}

void C_VCDCounterBlock::change(VCDCounter& counter, uint32_t value) {
  const bool wraps = counter.m_cyclic && value >= counter.m_max;
  counter.m_given = value;
  if (!wraps && value == counter.m_value) return;
  counter.m_value = wraps ? counter.m_min : value;
  if (wraps) ++counter.m_wraps;
  if (!counter.m_report) return;
  m_lastReport = m_now;
  m_changed = m_pending = true;
}

void C_VCDCounterBlock::restartCounters() {
  for (const uint8_t index : m_order) {
    m_counters[index].m_value = m_counters[index].m_given = m_counters[index].m_min;
    m_counters[index].m_wraps = 0;
  }
  m_changed = m_pending = m_timeSet = true;
}

void C_VCDCounterBlock::counterNewTime(uint32_t time) {
  m_now = time;
  if (m_timeSet) return;
  m_lastReport = time;
  m_lastMessage = time - 2 * kMinMessageGap;
  m_timeSet = true;
}

void C_VCDCounterBlock::counterFrameCheck() {
  if (m_reportList.count == 0 || m_changed) return;
  const auto gap = static_cast<int32_t>(m_now - m_lastReport);
  if (gap >= 0 && gap <= kMaxReportGap) return;
  if (gap < 0) vcaLog("Timejump (VCD) diff < 0 %d\n", gap);
  m_lastReport = m_now;
  m_changed = true;
}

void C_VCDCounterBlock::clearCounterChanges() {
  m_changed = false;
  for (const uint8_t index : m_order) m_counters[index].m_wraps = 0;
}

bool C_VCDCounterBlock::isCounterReportDue() {
  const auto gap = static_cast<int32_t>(m_now - m_lastMessage);
  if (!m_pending) {
    if (gap > kMaxMessageAge) m_lastMessage += kMaxMessageAge - kMinMessageGap;
    return false;
  }
  if (gap >= 0 && gap <= kMinMessageGap) return false;
  if (gap < 0) vcaLog("Timejump (Message) diff < 0 %d\n", gap);
  m_lastMessage = m_now;
  m_pending = false;
  return true;
}
