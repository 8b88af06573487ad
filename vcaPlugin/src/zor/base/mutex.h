#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace QZBA {

// A counting semaphore, usable between semaphoreCreate() and semaphoreDestroy().
struct Semaphore {
  std::mutex guard;
  std::condition_variable posted;
  int32_t count = 0;
  bool open = false;
};

inline constexpr uint32_t kWaitForever = UINT32_MAX;

// These return 0, or -1 for a null or unusable semaphore, a count outside 0..INT32_MAX and a timeout.
int semaphoreCreate(Semaphore* semaphore, int32_t initial);
int semaphoreDestroy(Semaphore* semaphore);
int semaphoreWait(Semaphore* semaphore, uint32_t timeoutMs);
int semaphorePost(Semaphore* semaphore);
int semaphoreCount(Semaphore* semaphore, uint32_t* count);

// Back to the state before semaphoreCreate(); waiting threads fail.
void semaphoreReset(Semaphore* semaphore);

class CLock {
 public:
  virtual ~CLock() = default;
  virtual void lock() = 0;
  virtual bool tryLock() = 0;
  virtual void unlock() = 0;
};

// Not recursive.
class CMutex final : public CLock {
 public:
  CMutex();
  ~CMutex() override;

  void lock() override;
  bool tryLock() override;
  void unlock() override;

 private:
  Semaphore m_semaphore;
};

}  // namespace QZBA
