#include "ruleengine/rule_engine/rules/time_window.h"

#include "ruleengine/base/saturate.h"
#include "ruleengine/base/time64.h"

namespace {

constexpr uint32_t kSecondsBeyondClock = UINT32_MAX / Time64::kTicksPerSecond + 1;

uint32_t secondsToTicks(TypedValue seconds) {
  return castNumber(seconds, ValueType::Unsigned, Time64::kTicksPerSecond).bits;
}

}  // namespace

uint32_t millisecondsToTicks(uint32_t milliseconds) {
  return saturate<uint32_t>(uint64_t{milliseconds} * Time64::kTicksPerMillisecond);
}

TimeWindow TimeWindow::fromSeconds(const ValueRange& seconds) {
  const bool open = seconds.high.number() >= kSecondsBeyondClock;
  return {secondsToTicks(seconds.low), open ? UINT32_MAX : secondsToTicks(seconds.high)};
}
