#include "platform/backend/SerialWorker.h"

namespace platform {

SerialWorker::SerialWorker() : thread_([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard l(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SerialWorker::Post(std::function<void()> job) {
  std::lock_guard l(mutex_);
  jobs_.push_back(std::move(job));
  cv_.notify_one();
}

void SerialWorker::Flush() {
  std::unique_lock l(mutex_);
  idleCv_.wait(l, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorker::Run() {
  std::unique_lock l(mutex_);
  for (;;) {
    cv_.wait(l, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    l.unlock();
    job();
    l.lock();
    busy_ = false;
    if (jobs_.empty()) idleCv_.notify_all();
  }
}

}  // namespace platform
