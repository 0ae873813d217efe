#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Something that finishes later on the main thread: a scene load, an asset load, a web request.
// A routine can co_await a std::shared_ptr to one.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  // Runs now when already done, else once at completion.
  void OnCompleted(std::function<void()> fn) {
    if (done_) {
      if (fn) fn();
      return;
    }
    callbacks_.push_back(std::move(fn));
  }
  // Marks it done and runs the callbacks (main thread only).
  void Complete() {
    if (done_) return;
    done_ = true;
    auto cbs = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : cbs)
      if (cb) cb();
  }

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
