#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// A media time stamp: 90 kHz ticks since 2000-01-01 00:00 in the low 51 bits, flags in the bits above.
//
// The texts are cut to the buffer and terminated; the buffer is returned.
struct Time64 {
  static constexpr uint64_t kTickMask = (uint64_t{1} << 51) - 1;
  static constexpr uint32_t kTicksPerSecond = 90000;
  static constexpr uint32_t kTicksPerMillisecond = 90;

  uint64_t value = 0;

  constexpr uint64_t ticks() const { return value & kTickMask; }
  friend constexpr bool operator==(Time64, Time64) = default;

  // What the local wall clock, or a UTC one, shows, to the millisecond.
  static Time64 nowLocal();
  static Time64 nowUtc();

  // "2024-03-05T07:08:09.123", or a time of day alone when there is no valid date. Other characters are skipped.
  // 0 for too many separators and for a date that the ticks cannot hold.
  static Time64 parse(std::string_view text);

  // The printf format gets year, month, day, hour, minute, second and millisecond as ints, in no time zone.
  char* format(std::span<char> buffer, const char* fieldFormat) const;

  // "2024.03.05T07:08:09.123"
  char* toIsoText(std::span<char> buffer) const;

  // "05.03.2024 08:08:09.123" in the local time zone, or "invalid".
  char* toLocalText(std::span<char> buffer) const;
  char16_t* toLocalText(std::span<char16_t> buffer) const;

  // 100 ns units since 1970, in whole milliseconds. Here and in toText() flags count as ticks.
  int64_t toSystemClock() const;

  // "2024-03-05 07:08:09.123 UTC"
  std::u16string toText() const;
};

// "20240305T070809123"
std::ostream& writeTime(std::ostream& stream, Time64 time);

// A 64-bit tick count as it travels: two words, the high one first.
struct TickWords {
  uint32_t high = 0;
  uint32_t low = 0;
};

// The full count at a 32-bit time within 2^31 ticks of referenceTicks, whose full count is the reference.
constexpr uint64_t extendTicks(uint32_t ticks, uint32_t referenceTicks, TickWords reference) {
  return (uint64_t{reference.high} << 32 | reference.low) + static_cast<int32_t>(ticks - referenceTicks);
}

// The longest step forward that two time stamps of the 32-bit clock tell apart from a step back: 13 hours of the 13 and
// a quarter that the clock spans.
inline constexpr uint32_t kLongestStepTicks = 4'212'000'000;
// The longest wait that a rule or detector holds: 12 hours, so that after a full wait the frames may still come an hour
// apart before the time since its start looks like a step back.
inline constexpr uint32_t kLongestWaitTicks = 12 * 3600 * Time64::kTicksPerSecond;

// The ticks from one 32-bit time stamp to another: forward up to kLongestStepTicks, and beyond it a step back. A plain
// signed difference would reach only 6.6 hours forward.
constexpr int64_t ticksFromTo(uint32_t from, uint32_t to) {
  const uint32_t difference = to - from;
  return difference <= kLongestStepTicks ? int64_t{difference} : int64_t{static_cast<int32_t>(difference)};
}

// The way back: the 32-bit time at which the full count has this low word.
constexpr uint32_t ticksAt(uint32_t low, uint32_t referenceTicks, TickWords reference) {
  return referenceTicks + (low - reference.low);
}
