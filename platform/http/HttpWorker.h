#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

// A few threads that run blocking network jobs, and a timer that ends requests at their
// time limit whether or not a thread has reached them. A job never waits behind another
// while a thread is idle or may still be added.
class HttpWorker {
 public:
  using Clock = std::chrono::steady_clock;
  static HttpWorker& Instance();
  explicit HttpWorker(size_t maxThreads = 8);
  // Drops the queued jobs and gives the running ones a moment to end; a job that does not
  // end is left behind, never waited for.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Post(std::function<void()> job);
  // Runs `action` on the timer thread at `when`; keep it short.
  void At(Clock::time_point when, std::function<void()> action);
  size_t IdleThreads() const;
  // Blocks until no job is queued or running, or until `limit` has passed; true when idle.
  // A run on a fixed frame clock waits so after each frame: every answer then lands at a frame
  // that the frames alone fix, however fast they run.
  bool WaitUntilIdle(Clock::duration limit);

 private:
  HttpWorker(size_t maxThreads, bool cancelsConnections);
  struct State;  // shared with the threads, so one left running never outlives it
  std::shared_ptr<State> state_;
  bool cancelsConnections_ = false;  // the game's own pool: quitting ends every connection
};

}  // namespace platform
