#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/windows/window.h"

// A thread that posts HostCommand::Tick to a window every 100 ms, from construction to destruction. It takes no lock
// but its own, so it may be destroyed while the plug-in lock is held.
class Ticker {
 public:
  Ticker();
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // Nothing is posted until there is a window.
  void setWindow(platform::WindowHandle window);

 private:
  void tickerLoop();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  platform::WindowHandle m_window = platform::WindowHandle::None;
  bool m_stopping = false;
  std::thread m_thread;
};
