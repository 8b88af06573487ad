#include "ruleengine/base/time64.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <ostream>

#include "platform/text/c_locale.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/utf_conversion.h"

namespace {

namespace chrono = std::chrono;
using Instant = chrono::sys_time<chrono::milliseconds>;

constexpr chrono::sys_days kEpoch = chrono::year{2000} / 1 / 1;
constexpr int64_t kClockUnitsPerMillisecond = 10000;

Instant instantOf(uint64_t ticks) { return kEpoch + chrono::milliseconds(ticks / Time64::kTicksPerMillisecond); }

Time64 timeOf(Instant instant) {
  return {static_cast<uint64_t>(std::max<int64_t>((instant - kEpoch).count(), 0)) * Time64::kTicksPerMillisecond};
}

Instant now() { return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()); }

// What the local wall clock shows at that instant.
std::optional<Instant> toLocal(Instant instant) {
  const std::time_t seconds = chrono::floor<chrono::seconds>(instant).time_since_epoch().count();
  std::tm fields;
  if (!localtime_r(&seconds, &fields)) return std::nullopt;
  return instant + chrono::seconds(fields.tm_gmtoff);
}

struct Calendar {
  explicit Calendar(Instant instant) {
    const chrono::sys_days midnight = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(instant - midnight);
    year = static_cast<int>(date.year());
    month = static_cast<unsigned>(date.month());
    day = static_cast<unsigned>(date.day());
    hour = time.hours().count();
    minute = time.minutes().count();
    second = time.seconds().count();
    millisecond = time.subseconds().count();
  }

  char* print(std::span<char> buffer, const char* format) const {
    platform::printTo(buffer, format, year, month, day, hour, minute, second, millisecond);
    return buffer.data();
  }

  int year, month, day, hour, minute, second, millisecond;
};

// The fields of a time text, unchecked.
class TimeParser {
 public:
  // False for a separator too many.
  bool read(std::string_view text) {
    for (const char c : text) {
      if (c >= '0' && c <= '9') {
        addDigit(c - '0');
      } else if (c == '-') {
        if (m_dashes == 2) return false;
        endNumber(m_dashes++ == 0 ? m_year : m_month);
      } else if (c == ':') {
        if (m_colons == 2 || m_inFraction) return false;
        endNumber(m_colons++ == 0 ? m_hour : m_minute);
      } else if (c == 'T') {
        endNumber(m_day);
        m_hasDay = true;
      } else if (c == '.' && !m_inFraction) {
        endNumber(m_second);
        m_inFraction = true;
      }
    }
    if (!m_inFraction) endNumber(lastField());
    return true;
  }

  Time64 time() const {
    const uint64_t sinceMidnight = ((m_hour * 60 + m_minute) * 60 + m_second) * Time64::kTicksPerSecond +
                                   m_nanoseconds * Time64::kTicksPerSecond / kNanosecondsPerSecond;
    const std::optional<chrono::sys_days> midnight = date();
    if (!midnight) return {sinceMidnight};
    const uint64_t ticks = timeOf(*midnight).value + sinceMidnight;
    return {*midnight < kEpoch || ticks > Time64::kTickMask ? 0 : ticks};
  }

 private:
  static constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

  void addDigit(int digit) {
    if (m_inFraction) {
      m_digitWeight /= 10;
      m_nanoseconds += digit * m_digitWeight;
    } else {
      m_number = std::min<uint64_t>(m_number * 10 + digit, UINT32_MAX);
    }
  }

  void endNumber(uint64_t& field) {
    field = m_number;
    m_number = 0;
  }

  // The field that a number without a separator after it stands for.
  uint64_t& lastField() {
    if (m_colons > 0) return m_colons == 1 ? m_minute : m_second;
    if (m_hasDay) return m_hour;
    return m_dashes == 2 ? m_day : m_second;
  }

  std::optional<chrono::sys_days> date() const {
    if (m_year < 1601 || m_year > 30827 || m_month > 12 || m_day > 31) return std::nullopt;
    if (m_hour > 23 || m_minute > 59 || m_second > 59) return std::nullopt;
    const chrono::year_month_day date = chrono::year(m_year) / chrono::month(m_month) / chrono::day(m_day);
    return date.ok() ? std::optional<chrono::sys_days>(date) : std::nullopt;
  }

  uint64_t m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_second = 0, m_nanoseconds = 0;
  uint64_t m_number = 0;
  uint64_t m_digitWeight = kNanosecondsPerSecond;
  int m_dashes = 0;
  int m_colons = 0;
  bool m_hasDay = false;
  bool m_inFraction = false;
};

}  // namespace

Time64 Time64::nowLocal() {
  const std::optional<Instant> local = toLocal(now());
  return local ? timeOf(*local) : Time64{};
}

Time64 Time64::nowUtc() { return timeOf(now()); }

Time64 Time64::parse(std::string_view text) {
  TimeParser parser;
  return parser.read(text) ? parser.time() : Time64{};
}

char* Time64::format(std::span<char> buffer, const char* fieldFormat) const {
  return Calendar(instantOf(ticks())).print(buffer, fieldFormat);
}

char* Time64::toIsoText(std::span<char> buffer) const { return format(buffer, "%04d.%02d.%02dT%02d:%02d:%02d.%03d"); }

char* Time64::toLocalText(std::span<char> buffer) const {
  if (const std::optional<Instant> local = toLocal(instantOf(ticks()))) {
    const Calendar at(*local);
    platform::printTo(buffer, "%02d.%02d.%04d %02d:%02d:%02d.%03d", at.day, at.month, at.year, at.hour, at.minute,
                      at.second, at.millisecond);
  } else {
    platform::printTo(buffer, "invalid");
  }
  return buffer.data();
}

char16_t* Time64::toLocalText(std::span<char16_t> buffer) const {
  std::array<char, 32> text;
  utf8ToUtf16(toLocalText(text), buffer);
  return buffer.data();
}

int64_t Time64::toSystemClock() const {
  const uint64_t milliseconds = instantOf(value).time_since_epoch().count();
  return static_cast<int64_t>(milliseconds * kClockUnitsPerMillisecond);
}

std::u16string Time64::toText() const {
  const Instant instant{chrono::milliseconds(toSystemClock() / kClockUnitsPerMillisecond)};
  std::array<char, 32> text;
  return platform::toUtf16(Calendar(instant).print(text, "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC"));
}

std::ostream& writeTime(std::ostream& stream, Time64 time) {
  std::array<char, 19> text;
  return stream << time.format(text, "%04d%02d%02dT%02d%02d%02d%03d");
}
