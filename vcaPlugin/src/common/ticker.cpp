/*
 * Posts from a thread that waits on a condition variable between posts, so the destructor can end
 * it without sitting out an interval.
 */
#include "vcaPlugin/src/common/ticker.h"

#include <chrono>

#include "vcaPlugin/src/common/api/host_messages.h"

namespace {

constexpr std::chrono::milliseconds kTickInterval(100);

}  // namespace

// The loop uses the other members at once, so m_thread must stay declared last.
Ticker::Ticker() : m_thread(&Ticker::tickerLoop, this) {}

Ticker::~Ticker() {
  {
    const std::lock_guard guard(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void Ticker::setWindow(platform::WindowHandle window) {
  const std::lock_guard guard(m_mutex);
  m_window = window;
}

void Ticker::tickerLoop() {
  std::unique_lock guard(m_mutex);
  while (!m_wake.wait_for(guard, kTickInterval, [this] { return m_stopping; })) {
    platform::postMessage(m_window, {platform::Msg::Command, HostCommand::Tick, 0});
  }
}
