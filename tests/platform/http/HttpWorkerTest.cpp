#include "platform/http/HttpWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {
using platform::HttpWorker;
using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& pred, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!pred() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return pred();
}

// A slow job posted just before a quick one: the quick one runs at once on a thread of its
// own, even while the one idle thread has been woken but has not yet taken its job.
TEST(HttpWorkerTest, AQuickJobNeverWaitsBehindASlowOne) {
  for (int round = 0; round < 5; ++round) {
    HttpWorker pool(4);
    std::atomic<bool> warm{false};
    pool.Post([&] { warm = true; });
    ASSERT_TRUE(WaitFor([&] { return warm && pool.IdleThreads() == 1; }, 5));

    auto release = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> quick{false};
    pool.Post([release] { WaitFor([&] { return release->load(); }, 10); });
    pool.Post([&] { quick = true; });
    EXPECT_TRUE(WaitFor([&] { return quick.load(); }, 2)) << "round " << round;
    *release = true;
  }
}

TEST(HttpWorkerTest, ShuttingDownNeverWaitsForAStuckJob) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  auto start = Clock::now();
  {
    HttpWorker pool(2);
    std::atomic<bool> started{false};
    pool.Post([release, ended, &started] {
      started = true;
      WaitFor([&] { return release->load(); }, 30);
      *ended = true;
    });
    ASSERT_TRUE(WaitFor([&] { return started.load(); }, 5));
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  *release = true;  // the job left behind ends by itself
  EXPECT_TRUE(WaitFor([&] { return ended->load(); }, 5));
}

TEST(HttpWorkerTest, TimersRunInTheirOrderAtTheirTime) {
  HttpWorker pool(1);
  std::vector<int> order;
  std::mutex m;
  auto now = Clock::now();
  for (int i : {3, 1, 2}) {
    pool.At(now + std::chrono::milliseconds(50 * i), [&, i] {
      std::lock_guard l(m);
      order.push_back(i);
    });
  }
  ASSERT_TRUE(WaitFor(
      [&] {
        std::lock_guard l(m);
        return order.size() == 3;
      },
      5));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(Clock::now() - now, std::chrono::milliseconds(150));
}

}  // namespace
