#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One thread that runs jobs in the order they were posted (database writes keep their order).
class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();
  void Post(std::function<void()> job);
  // Blocks until every job posted so far has run (tests, shutdown).
  void Flush();

  // Tests on a fake clock: every worker runs its jobs on the main thread instead, one per
  // main-thread pass and in order, so each answer arrives at a frame fixed by the frames alone.
  // The cloud stand-in then watches no files (changes from other processes are not heard).
  static void SetRunOnMainThread(bool onMainThread);
  static bool RunsOnMainThread();

 private:
  void Run();
  void RunOneOnMainThread();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idleCv_;
  std::deque<std::function<void()>> jobs_;
  std::deque<std::function<void()>> mainThreadJobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
