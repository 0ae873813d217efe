#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/MainThread.h"

namespace engine {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

namespace detail {
template <class T>
struct TaskState {
  std::mutex mutex;
  TaskStatus status = TaskStatus::Running;
  std::conditional_t<std::is_void_v<T>, char, T> result{};
  std::string error;
  std::vector<std::function<void()>> continuations;  // run on the main thread
};
}  // namespace detail

// The result of an asynchronous service call. Completion may come from any thread;
// continuations always run on the main thread.
template <class T = void>
class Task {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, char, T>;
  Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

  TaskStatus status() const {
    std::lock_guard l(state_->mutex);
    return state_->status;
  }
  bool IsCompleted() const { return status() != TaskStatus::Running; }
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }
  bool IsCompletedSuccessfully() const { return status() == TaskStatus::Completed; }
  const Value& Result() const { return state_->result; }
  std::string Error() const {
    std::lock_guard l(state_->mutex);
    return state_->error;
  }

  void SetResult(Value v = Value{}) { Finish(TaskStatus::Completed, std::move(v), {}); }
  void SetError(std::string e) { Finish(TaskStatus::Faulted, Value{}, std::move(e)); }
  void SetCanceled() { Finish(TaskStatus::Canceled, Value{}, {}); }

  // fn(const Task&) on the main thread once the task has ended.
  void ContinueWithOnMainThread(std::function<void(const Task&)> fn) const {
    Task self = *this;
    auto run = [self, fn = std::move(fn)] { fn(self); };
    {
      std::lock_guard l(state_->mutex);
      if (state_->status == TaskStatus::Running) {
        state_->continuations.push_back(std::move(run));
        return;
      }
    }
    MainThread::Enqueue(std::move(run));
  }

  // An operation a routine can wait on; done on the main thread after the task ends.
  std::shared_ptr<AsyncOperation> AsOperation() const {
    auto op = std::make_shared<AsyncOperation>();
    ContinueWithOnMainThread([op](const Task&) { op->Complete(); });
    return op;
  }

 private:
  void Finish(TaskStatus s, Value v, std::string e) {
    std::vector<std::function<void()>> conts;
    {
      std::lock_guard l(state_->mutex);
      if (state_->status != TaskStatus::Running) return;
      state_->status = s;
      state_->result = std::move(v);
      state_->error = std::move(e);
      conts.swap(state_->continuations);
    }
    for (auto& c : conts) MainThread::Enqueue(std::move(c));
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
