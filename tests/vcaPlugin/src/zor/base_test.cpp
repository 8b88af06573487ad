/*
 * Checks the semaphore, mutex, log and allocator hook that the detectors rest on. The allocator
 * and the log sink are installed through global functions: constructing WatchedAllocator or
 * LogCapture sets them and the destructor takes them out again. Such an object has to be declared
 * before the detectors and threads that use it, so that it is destroyed after them. The allocator
 * tests run whole detectors through teach and hitsIn and judge them by the requests that reach
 * WatchedAllocator.
 */
#include <thread>

#include "tests/vcaPlugin/src/zor/fixtures.h"
#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/base/memory.h"
#include "vcaPlugin/src/zor/base/mutex.h"

namespace {

using namespace QZBA;
using namespace test;
using namespace testing;

// Refuses one request, counted from 1. Its fields have no lock of their own.
class WatchedAllocator : public CMemoryAllocator {
 public:
  // Zero refuses nothing, because the count is already 1 at the first comparison.
  explicit WatchedAllocator(int refusedRequest = 0) : m_refusedRequest(refusedRequest) { setAllocator(this); }
  ~WatchedAllocator() override {
    setAllocator(nullptr);
    EXPECT_EQ(m_held, 0);
  }

  void* allocate(uint32_t size, const char* tag, uint32_t alignHint) override {
    EXPECT_THAT(tag, ContainsRegex("zor/.*\\.cpp : line [0-9]+$"));
    // A refused request still counts, but leaves m_held alone because no block was handed out.
    if (++m_requests == m_refusedRequest) return nullptr;
    ++m_held;
    return m_heap.allocate(size, tag, alignHint);
  }

  void deallocate(void* block) override {
    --m_held;
    m_heap.deallocate(block);
  }

  int requests() const { return m_requests; }

 private:
  CMemoryAllocator_QZBA m_heap;
  int m_refusedRequest;
  int m_requests = 0;
  int m_held = 0;
};

TEST(Semaphore, CountsPostsAndWakesAWaiter) {
  Semaphore semaphore;
  uint32_t count = 9;
  EXPECT_EQ(semaphorePost(&semaphore), -1);
  ASSERT_EQ(semaphoreCreate(&semaphore, 1), 0);
  EXPECT_EQ(semaphorePost(&semaphore), 0);
  EXPECT_EQ(semaphoreCount(&semaphore, &count), 0);
  EXPECT_EQ(count, 2u);
  // The count of 2 covers the first two waits; the third finds 0 and gives up after its timeout.
  // The braces fix the order of the calls from left to right.
  EXPECT_THAT((std::array{semaphoreWait(&semaphore, 0), semaphoreWait(&semaphore, 0), semaphoreWait(&semaphore, 1)}),
              ElementsAre(0, 0, -1));

  // The count is 0 here, so the waiter can return only once the post has come, whichever thread
  // runs first.
  std::thread waiter([&] { EXPECT_EQ(semaphoreWait(&semaphore, kWaitForever), 0); });
  semaphorePost(&semaphore);
  waiter.join();

  EXPECT_EQ(semaphoreDestroy(&semaphore), 0);
  EXPECT_EQ(semaphoreWait(&semaphore, kWaitForever), -1);
  EXPECT_EQ(semaphoreDestroy(nullptr), -1);
}

TEST(Mutex, CannotBeTakenWhileHeld) {
  CMutex mutex;
  mutex.lock();
  EXPECT_FALSE(mutex.tryLock());
  mutex.unlock();
  EXPECT_TRUE(mutex.tryLock());
}

TEST(DetectorLog, WritesTheLevelsOfItsMask) {
  // Error is 2, Warn 4 and Info 16, so a mask of 18 = 2 + 16 drops just the warning.
  const std::pair<uint8_t, std::string> cases[] = {
      {0, ""}, {2, "Error: a-7\n"}, {4, "Warn: 0.333333\n"}, {18, "Error: a-7\nInfo: 4294967295\n"}};
  for (const auto& [mask, expected] : cases) {
    LogCapture log(mask);
    detectorLog().error("a", -7);
    detectorLog().warning(1.0f / 3);
    detectorLog().info(UINT32_MAX);
    EXPECT_EQ(log.take(), expected);
  }
}

// The host's standard output is the host's own, and has answers on it.
TEST(DetectorLog, WithoutASinkWritesNowhere) {
  // With the mask wide open, nothing but the null sink holds the messages back.
  setZORLogSink(nullptr, 0xFF);
  testing::internal::CaptureStdout();
  detectorLog().error("lost");
  detectorLog().info("lost");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  setZORLogSink(nullptr, 0);
}

const ClutteredScene kScene({160, 96}, {{16, 16, 32, 32}, {96, 48, 32, 32}}, 1);

TEST(Allocator, ServesDetectorsOnSeveralThreadsOneAtATime) {
  const LogCapture silence(0);
  const WatchedAllocator allocator;
  // Declared last, so the threads are joined before the allocator checks that no block is still
  // held.
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread([] {
      const Detector detector = detectorOn(kScene);
      EXPECT_TRUE(teach(*detector, kScene, 30));
      EXPECT_THAT(hitsIn(*detector, kScene), IsSupersetOf(kScene.objects()));
    });
  }
}

TEST(Allocator, IsNotAskedAgainForAPictureOfTheSameSize) {
  const LogCapture silence(0);
  const WatchedAllocator allocator;
  const Detector detector = detectorOn(kScene);
  teach(*detector, kScene, 2);
  hitsIn(*detector, kScene);
  const int before = allocator.requests();
  hitsIn(*detector, kScene);
  EXPECT_EQ(allocator.requests(), before);
}

TEST(Allocator, AnyRefusalLeavesADetectorConsistent) {
  LogCapture log;
  // The bound is the number of requests counted in the latest pass, so the loop ends once the
  // refused number lies beyond it.
  for (int refused = 1, requests = 1; refused <= requests; ++refused) {
    const WatchedAllocator allocator(refused);
    const Detector detector = detectorOn(kScene);
    teach(*detector, kScene, 2);
    hitsIn(*detector, kScene);
    detector->condenseSamples();
    // A pass that loses its first request may ask for little more. Raising the count to 2 ensures
    // a second pass, which then sets the bound.
    requests = std::max(allocator.requests(), 2);

    // The first request is for the training object itself.
    const size_t samples = recordOf(*detector).samples.size();
    // A 32 x 32 object has 4 x 4 cells of 32 values, so each sample adds one byte and 512 two-byte
    // values, 1025 bytes.
    EXPECT_EQ(trainingBufferOf(*detector).size(), refused == 1 ? 0 : 16 + samples * (1 + 2 * 512)) << refused;
    // The single refusal is spent by now, so teaching works again unless the training object
    // itself was refused.
    EXPECT_EQ(teach(*detector, kScene, 2), refused > 1) << refused;
  }
  EXPECT_THAT(log.take(), HasSubstr("Warn: CHogDetector::init: L2 Norm sums allocation failed' !\n"
                                    "Error: QZOD::CHoGSVMTrainingBase::init - Could not initialize m_hogFeature!\n"));
}

}  // namespace
