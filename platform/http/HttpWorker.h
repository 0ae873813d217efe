#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that run blocking network jobs; joined at exit (every job is time-limited).
class HttpWorker {
 public:
  static HttpWorker& Instance();
  void Post(std::function<void()> job);
  ~HttpWorker();

 private:
  HttpWorker() = default;
  void Run();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
  static constexpr size_t kMaxThreads = 8;
};

}  // namespace platform
