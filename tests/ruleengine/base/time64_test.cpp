/*
 * Checks 64-bit times counted in ticks of 1/90000 second from the start of 2000, along with the
 * stopwatch. One leap-day instant is printed, converted and parsed back. Wrapping 32-bit ticks are
 * extended against a known pair of times.
 */
#include "ruleengine/base/time64.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <thread>

#include "ruleengine/base/stopwatch.h"

namespace {

constexpr uint64_t kSecond = 90000;
constexpr uint64_t kDay = 86400 * kSecond;

// 2024-02-29 07:08:09.123
constexpr Time64 kLeapDay = {8825 * kDay + (7 * 3600 + 8 * 60 + 9) * kSecond + 123 * 90};

TEST(Time64, PrintsCalendarFields) {
  std::array<char, 32> text;
  EXPECT_STREQ(Time64().toIsoText(text), "2000.01.01T00:00:00.000");
  // Another 89 ticks stay within the millisecond, and bits outside the tick mask must not affect
  // the text.
  EXPECT_STREQ(Time64{(kLeapDay.value + 89) | ~Time64::kTickMask}.toIsoText(text), "2024.02.29T07:08:09.123");
  EXPECT_STREQ(kLeapDay.toIsoText(std::span(text).first(5)), "2024");
  EXPECT_EQ(kLeapDay.toText(), u"2024-02-29 07:08:09.123 UTC");
  EXPECT_EQ(kLeapDay.toSystemClock(), 17091904891230000);
  std::ostringstream stream;
  writeTime(stream, kLeapDay);
  EXPECT_EQ(stream.str(), "20240229T070809123");
}

TEST(Time64, FollowsTheLocalZone) {
  // In POSIX notation this is 8 hours behind UTC, so 07:08 falls on the evening before.
  setenv("TZ", "WEST8", 1);
  tzset();
  std::array<char16_t, 32> text;
  EXPECT_EQ(std::u16string(kLeapDay.toLocalText(text)), u"28.02.2024 23:08:09.123");
  EXPECT_NEAR(Time64::nowUtc().value - Time64::nowLocal().value, 8 * 3600 * kSecond, 600 * kSecond);
  EXPECT_NEAR(Time64::nowUtc().toSystemClock() / 1e7, std::time(nullptr), 600);
  unsetenv("TZ");
  tzset();
}

TEST(Time64, Parses) {
  // Digits beyond the tick are cut off, so a long row of nines stays one tick below the second. A
  // time alone counts from day 0. An impossible date is dropped while its time remains, and a date
  // before 2000 or a malformed text gives 0.
  const std::pair<const char*, uint64_t> cases[] = {
      {"2024-02-29T07:08:09.123Z", kLeapDay.value},
      {"2024-02-29T07:08:09.1235", kLeapDay.value + 45},
      {"2000-01-02", kDay},
      {"12:00:00.5", (12 * 3600 * 1000 + 500) * 90ULL},
      {"0:0:0.99999999999999999999999", kSecond - 1},
      {"2023-02-29T00:00:07", 7 * kSecond},
      {"1999-12-31T23:59:59", 0},
      {"2024-02-29-07:08:09", 0},
      {"1:2:3:4", 0},
      {"1.2:3", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Time64::parse(text).value, value) << text;
}

TEST(Time64, ExtendsTicksAcrossAWrapInBothDirections) {
  // From 0xFFFFFFF0 to 0x10 is 0x20 ticks across the wrap, and 0x1FFFFFFFF + 0x20 is 0x20000001F.
  EXPECT_EQ(extendTicks(0x10, 0xFFFFFFF0, {1, 0xFFFFFFFF}), 0x20000001FU);
  EXPECT_EQ(extendTicks(0xFFFFFFF0, 0x10, {2, 0x1F}), 0x1FFFFFFFFU);
  EXPECT_EQ(ticksAt(0x1F, 0xFFFFFFF0, {1, 0xFFFFFFFF}), 0x10U);
}

TEST(Stopwatch, EveryReadingStartsItAgain) {
  Stopwatch whole;
  Stopwatch laps;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int64_t first = laps.elapsedMilliseconds();
  const int64_t second = laps.elapsedMicroseconds();
  EXPECT_GE(first, 5);
  // If a reading did not restart the watch, the second lap would include the sleep again and the
  // sum would exceed the whole.
  EXPECT_LE(first * 1000 + second, whole.elapsedMicroseconds());
}

}  // namespace
