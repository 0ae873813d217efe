#include "platform/http/HttpWorker.h"

namespace platform {

HttpWorker& HttpWorker::Instance() {
  static HttpWorker worker;
  return worker;
}

void HttpWorker::Post(std::function<void()> job) {
  std::lock_guard l(mutex_);
  jobs_.push_back(std::move(job));
  if (idle_ == 0 && threads_.size() < kMaxThreads) threads_.emplace_back([this] { Run(); });
  cv_.notify_one();
}

void HttpWorker::Run() {
  std::unique_lock l(mutex_);
  for (;;) {
    ++idle_;
    cv_.wait(l, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;  // stopping
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    l.unlock();
    job();
    l.lock();
  }
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard l(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
}

}  // namespace platform
