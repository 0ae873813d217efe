/*
 * Runs blocking jobs on a pool of threads that grows on demand, and timed actions on one separate
 * timer thread. Post queues a job that a pool thread picks up in Run; At adds to a time-ordered
 * map that RunTimers works off from its earliest entry. The threads share a State behind one mutex
 * and co-own it, so a detached thread can still use it once the worker is gone. Jobs and actions
 * run with the mutex released, so they may call Post or At themselves.
 */
#include "platform/http/HttpWorker.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/HttpConnection.h"

namespace platform {

struct HttpWorker::State {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable ended;
  std::condition_variable timerWake;
  std::condition_variable settled;  // a thread became idle
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> threads;
  std::multimap<Clock::time_point, std::function<void()>> timers;
  std::thread timer;
  size_t maxThreads = 8;
  size_t idle = 0;
  // Raised by Post before the thread starts, so a thread still on its way to its first wait counts
  // as busy in WaitUntilIdle.
  size_t alive = 0;
  bool stopping = false;

  static void Run(std::shared_ptr<State> s) {
    std::unique_lock l(s->mutex);
    for (;;) {
      // Idle from here until a job is taken off the queue under the same lock, so Post
      // counts this thread as free exactly while it is.
      ++s->idle;
      s->settled.notify_all();
      s->work.wait(l, [&] { return s->stopping || !s->jobs.empty(); });
      --s->idle;
      if (s->stopping) break;
      auto job = std::move(s->jobs.front());
      s->jobs.pop_front();
      l.unlock();
      job();
      job = nullptr;  // its captures are released outside the lock
      l.lock();
    }
    --s->alive;
    s->ended.notify_all();
  }

  static void RunTimers(std::shared_ptr<State> s) {
    std::unique_lock l(s->mutex);
    while (!s->stopping) {
      if (s->timers.empty()) {
        s->timerWake.wait(l);
        continue;
      }
      auto first = s->timers.begin();
      if (first->first > Clock::now()) {
        // At notifies timerWake, so a newly added earlier timer cuts this wait short and the loop
        // looks at the first entry again.
        s->timerWake.wait_until(l, first->first);
        continue;
      }
      auto action = std::move(first->second);
      s->timers.erase(first);
      l.unlock();
      action();
      action = nullptr;
      l.lock();
    }
  }
};

HttpWorker& HttpWorker::Instance() {
  static HttpWorker worker(8, true);
  return worker;
}

HttpWorker::HttpWorker(size_t maxThreads) : HttpWorker(maxThreads, false) {}

HttpWorker::HttpWorker(size_t maxThreads, bool cancelsConnections)
    : state_(std::make_shared<State>()), cancelsConnections_(cancelsConnections) {
  // With a limit of zero Post would start no thread and its jobs would stay queued.
  state_->maxThreads = maxThreads == 0 ? 1 : maxThreads;
}

// With two idle threads and two queued jobs no thread is added; a third job makes 3 > 2 and starts
// one, unless the limit is reached.
void HttpWorker::Post(std::function<void()> job) {
  std::lock_guard l(state_->mutex);
  if (state_->stopping) return;
  state_->jobs.push_back(std::move(job));
  // Every queued job needs a thread of its own: the idle ones take one each.
  if (state_->jobs.size() > state_->idle && state_->threads.size() < state_->maxThreads) {
    ++state_->alive;
    state_->threads.emplace_back(&State::Run, state_);
  }
  state_->work.notify_one();
}

void HttpWorker::At(Clock::time_point when, std::function<void()> action) {
  std::lock_guard l(state_->mutex);
  if (state_->stopping) return;
  state_->timers.emplace(when, std::move(action));
  if (!state_->timer.joinable()) state_->timer = std::thread(&State::RunTimers, state_);
  state_->timerWake.notify_one();
}

bool HttpWorker::WaitUntilIdle(Clock::duration limit) {
  std::unique_lock l(state_->mutex);
  return state_->settled.wait_for(l, limit,
                                  [&] { return state_->jobs.empty() && state_->idle == state_->alive; });
}

size_t HttpWorker::IdleThreads() const {
  std::lock_guard l(state_->mutex);
  return state_->idle;
}

HttpWorker::~HttpWorker() {
  std::deque<std::function<void()>> dropped;
  std::multimap<Clock::time_point, std::function<void()>> timers;
  {
    std::lock_guard l(state_->mutex);
    state_->stopping = true;
    // Swapped into locals, so that the captures are destroyed after the lock is released.
    dropped.swap(state_->jobs);
    timers.swap(state_->timers);
  }
  state_->work.notify_all();
  state_->timerWake.notify_all();
  // Comes before the wait, to give jobs blocked on a connection a chance to end within it.
  if (cancelsConnections_) HttpConnection::CancelAll();
  bool allEnded;
  {
    std::unique_lock l(state_->mutex);
    allEnded = state_->ended.wait_for(l, std::chrono::milliseconds(500), [&] { return state_->alive == 0; });
  }
  for (auto& t : state_->threads) {
    if (allEnded)
      t.join();
    else
      t.detach();  // stuck in a job: it ends on its own, holding the shared state
  }
  // This join has no time limit, so a long action would hold up the destructor.
  if (state_->timer.joinable()) state_->timer.join();
}

}  // namespace platform
