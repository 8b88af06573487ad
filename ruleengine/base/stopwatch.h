#pragma once

#include <chrono>
#include <cstdint>

// An interval timer on the steady clock. It starts when it is made, and every reading starts it again.
class Stopwatch {
 public:
  void restart() { m_last = Clock::now(); }
  int64_t elapsedMilliseconds() { return lap<std::chrono::milliseconds>(); }
  int64_t elapsedMicroseconds() { return lap<std::chrono::microseconds>(); }

 private:
  using Clock = std::chrono::steady_clock;

  template <class Unit>
  int64_t lap() {
    const Clock::time_point previous = m_last;
    restart();
    return std::chrono::duration_cast<Unit>(m_last - previous).count();
  }

  Clock::time_point m_last = Clock::now();
};
