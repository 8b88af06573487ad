#include "vcaPlugin/src/zor/base/mutex.h"

#include <chrono>

namespace QZBA {

int semaphoreCreate(Semaphore* semaphore, int32_t initial) {
  if (!semaphore || initial < 0) return -1;
  const std::lock_guard lock(semaphore->guard);
  semaphore->count = initial;
  semaphore->open = true;
  return 0;
}

int semaphoreDestroy(Semaphore* semaphore) {
  if (!semaphore) return -1;
  semaphoreReset(semaphore);
  return 0;
}

int semaphoreWait(Semaphore* semaphore, uint32_t timeoutMs) {
  if (!semaphore) return -1;
  std::unique_lock lock(semaphore->guard);
  const auto settled = [semaphore] { return semaphore->count > 0 || !semaphore->open; };
  if (timeoutMs == kWaitForever) {
    semaphore->posted.wait(lock, settled);
  } else {
    semaphore->posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), settled);
  }
  if (semaphore->count == 0) return -1;
  --semaphore->count;
  return 0;
}

int semaphorePost(Semaphore* semaphore) {
  if (!semaphore) return -1;
  const std::lock_guard lock(semaphore->guard);
  if (!semaphore->open || semaphore->count == INT32_MAX) return -1;
  ++semaphore->count;
  semaphore->posted.notify_one();
  return 0;
}

int semaphoreCount(Semaphore* semaphore, uint32_t* count) {
  if (!semaphore || !count) return -1;
  const std::lock_guard lock(semaphore->guard);
  if (!semaphore->open) return -1;
  *count = semaphore->count;
  return 0;
}

void semaphoreReset(Semaphore* semaphore) {
  if (!semaphore) return;
  const std::lock_guard lock(semaphore->guard);
  semaphore->count = 0;
  semaphore->open = false;
  semaphore->posted.notify_all();
}

CMutex::CMutex() { semaphoreCreate(&m_semaphore, 1); }

CMutex::~CMutex() { semaphoreDestroy(&m_semaphore); }

void CMutex::lock() {
  while (semaphoreWait(&m_semaphore, kWaitForever) != 0) {
  }
}

bool CMutex::tryLock() { return semaphoreWait(&m_semaphore, 0) == 0; }

void CMutex::unlock() { semaphorePost(&m_semaphore); }

}  // namespace QZBA
