#pragma once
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

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::condition_variable idleCv_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
