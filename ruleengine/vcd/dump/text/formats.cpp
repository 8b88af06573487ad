#include "ruleengine/vcd/dump/text/formats.h"

#include <chrono>

#include "ruleengine/base/time64.h"

std::string hexBytes(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(3 * bytes.size());
  for (const uint8_t byte : bytes) text.append({kDigits[byte >> 4], kDigits[byte & 0xF], ' '});
  return text;
}

std::string timeText(uint64_t ticks) {
  namespace chrono = std::chrono;
  // The library's years end at 32767, but the calendar repeats itself.
  constexpr int kYearsPerCycle = 400;
  constexpr chrono::days kCycle(146097);
  constexpr chrono::sys_days kEpoch = chrono::year(2000) / 1 / 1;

  const chrono::milliseconds sinceEpoch(ticks / Time64::kTicksPerMillisecond);
  const chrono::year_month_day date(kEpoch + chrono::floor<chrono::days>(sinceEpoch % kCycle));
  const chrono::hh_mm_ss time(sinceEpoch % chrono::days(1));
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}",
                     static_cast<int>(date.year()) + sinceEpoch / kCycle * kYearsPerCycle,
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count());
}
