/*
 * Runs posted jobs one at a time, on the worker's own thread or, when a process-wide flag is set,
 * on the main thread. The flag is read at each Post and picks one of two queues under the same
 * mutex. Jobs run with that mutex released, so a job may post another.
 */
#include "platform/backend/SerialWorker.h"

#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"

namespace platform {

namespace {
std::atomic<bool> gOnMainThread{false};

[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("SerialWorker", [] { gOnMainThread = false; });
}  // namespace

void SerialWorker::SetRunOnMainThread(bool onMainThread) { gOnMainThread = onMainThread; }
bool SerialWorker::RunsOnMainThread() { return gOnMainThread; }

// thread_ is declared last in the class, so the mutex, queues and flags exist before Run starts
// using them.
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
  if (gOnMainThread) {
    {
      std::lock_guard l(mutex_);
      mainThreadJobs_.push_back(std::move(job));
    }
    // The workers live as long as the process, so the pass may keep this.
    engine::MainThread::Enqueue([this] { RunOneOnMainThread(); });
    return;
  }
  std::lock_guard l(mutex_);
  jobs_.push_back(std::move(job));
  cv_.notify_one();
}

void SerialWorker::RunOneOnMainThread() {
  std::function<void()> job;
  {
    std::lock_guard l(mutex_);
    if (mainThreadJobs_.empty()) return;  // run already by a flush
    job = std::move(mainThreadJobs_.front());
    mainThreadJobs_.pop_front();
  }
  job();
}

// Main-thread jobs run here on the calling thread. A job on the worker thread must not call this:
// busy_ stays true until that job returns, so the wait would not end.
void SerialWorker::Flush() {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard l(mutex_);
      if (mainThreadJobs_.empty()) break;
      job = std::move(mainThreadJobs_.front());
      mainThreadJobs_.pop_front();
    }
    job();
  }
  std::unique_lock l(mutex_);
  idleCv_.wait(l, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorker::Run() {
  std::unique_lock l(mutex_);
  for (;;) {
    cv_.wait(l, [this] { return stopping_ || !jobs_.empty(); });
    // Waking with an empty queue means stopping, so jobs already queued are finished before the
    // thread ends.
    if (jobs_.empty()) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Marks a job that has left the queue but is still running; without it Flush could return too
    // early.
    busy_ = true;
    l.unlock();
    job();
    l.lock();
    busy_ = false;
    if (jobs_.empty()) idleCv_.notify_all();
  }
}

}  // namespace platform
