#pragma once

#include <mutex>

namespace lock {

// Works with std::lock_guard.
class MutexI {
 public:
  virtual ~MutexI() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
};

// Recursive: the holder may take it again, and it is free after as many unlock() as lock() calls. lock() throws
// std::system_error when it fails.
class Mutex final : public MutexI {
 public:
  void lock() override { m_mutex.lock(); }
  void unlock() override { m_mutex.unlock(); }

 private:
  std::recursive_mutex m_mutex;
};

}  // namespace lock
