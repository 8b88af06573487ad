#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/rule_engine/scene/script_store.h"

struct VCAConfigCounterSettings;

struct VCDCounter {
  // Counts the wraps since the last clearCounterChanges() in.
  uint32_t value() const { return m_value + m_wraps * m_range; }

  uint16_t m_number = 0;  // 1 to kMaxCounterId
  uint16_t m_input = 0;   // the instance of the rule event that steps it
  uint16_t m_kind = 0;    // that event's type
  uint32_t m_min = 0;
  uint32_t m_max = 0;
  uint32_t m_range = 0;
  uint32_t m_value = 0;
  uint32_t m_wraps = 0;
  // What the counter was last given or stepped to, before a wrap: a value that is given again is no change.
  uint32_t m_given = 0;
  bool m_report = false;  // goes into the stream
  bool m_cyclic = false;  // starts over at m_max rather than staying there
  std::array<char16_t, 32> m_name{};
};

// The configured counters, and when the reported ones are due: for the stream at every change and at least every two
// seconds, for the event engine after a change and at most once a second. Times are 90 kHz ticks.
class C_VCDCounterBlock {
 public:
  // False for a number that is out of range or in use.
  bool configureCounter(const VCAConfigCounterSettings& settings);
  // With `keepValues`, a counter configured next as it was before goes on from its value, and the reports keep their
  // pace.
  void clearCounters(bool keepValues = false);
  bool hasCounters() const { return m_order.count != 0; }

  // In the order of their configuration.
  uint32_t reportedCounterCount() const { return m_reportList.count; }
  const VCDCounter& reportedCounter(uint32_t index) const { return m_counters[m_reportList.indices[index]]; }
  // See I_VCDReadWorldState::readCounterValues().
  bool writeReport(uint8_t* buffer, uint32_t& size) const;

  // 0 for a number out of range.
  uint32_t valueOf(uint32_t number) const;
  // Keeps within the counter's range. False for a number out of range.
  bool setValue(uint32_t number, uint32_t value);
  void stepCounters(uint32_t input);
  void restartCounters();

  void counterNewTime(uint32_t time);
  // At the end of a frame: counts as a change when the stream has had no report for too long.
  void counterFrameCheck();
  bool hasCounterChanges() const { return m_changed; }
  void clearCounterChanges();
  // Giving true counts as the report.
  bool isCounterReportDue();

 private:
  struct IndexList {
    void add(uint32_t index) { indices[count++] = static_cast<uint8_t>(index); }
    const uint8_t* begin() const { return indices.data(); }
    const uint8_t* end() const { return indices.data() + count; }

    std::array<uint8_t, kMaxCounterId> indices{};
    uint32_t count = 0;
  };

  void change(VCDCounter& counter, uint32_t value);

  std::array<VCDCounter, kMaxCounterId> m_counters{};
  std::array<VCDCounter, kMaxCounterId> m_kept{};  // what clearCounters() has kept
  IndexList m_order;
  IndexList m_reportList;
  bool m_changed = false;  // since the last report to the stream
  bool m_pending = false;  // since the last report to the event engine
  bool m_timeSet = false;
  uint32_t m_now = 0;
  uint32_t m_lastReport = 0;
  uint32_t m_lastMessage = 0;
};
