#pragma once
#include <any>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

// What a routine can wait for.
struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// A condition asked once a frame. GCC 12 builds a closure written inside a co_await in two
// slots of the frame and destroys both, so a capture that owns something (a std::function, a
// shared_ptr, a string) is released twice. Closures are therefore taken only when they are
// trivially copyable (pointers, this, Refs, numbers); anything else is handed over as a named
// std::function.
template <class F>
concept PlainCondition = std::is_trivially_copyable_v<std::decay_t<F>> && std::is_invocable_r_v<bool, F&>;
template <class F>
concept OwningClosure = !PlainCondition<F> && !std::is_same_v<std::decay_t<F>, std::function<bool()>> &&
                        std::is_invocable_r_v<bool, F&>;

class WaitCondition {
 public:
  template <PlainCondition F>
  WaitCondition(F f) : predicate(f) {}  // NOLINT: written as WaitUntil{[..] {..}}
  template <OwningClosure F>
  WaitCondition(F&&) = delete;  // keep the closure in a named std::function (see above)
  WaitCondition(std::function<bool()> f) : predicate(std::move(f)) {}  // NOLINT
  std::function<bool()> predicate;
};
struct WaitUntil : WaitCondition {
  using WaitCondition::WaitCondition;
};
struct WaitWhile : WaitCondition {
  using WaitCondition::WaitCondition;
};

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, Fixed, Until, While, Operation, Handle };

// Shared between a running routine and its handles: done flag and the last yielded value.
struct RoutineShared {
  uint64_t id = 0;
  bool done = false;
  bool stopped = false;
  std::any result;
};

class RoutineHandle;

// A C++20 coroutine the engine resumes once per frame at the wait it names.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    // What the rarer waits need lives apart, so the frames of routines that wait for the next
    // frame stay small and the scheduler's walk over them stays in cache.
    struct Extras {
      int64_t waitFixed = 0;
      double until = 0;
      std::function<bool()> predicate;
      std::shared_ptr<AsyncOperation> operation;
      std::shared_ptr<RoutineShared> awaitedHandle;
    };
    std::unique_ptr<Extras> extras;
    Extras& X() {
      if (!extras) extras = std::make_unique<Extras>();
      return *extras;
    }
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::shared_ptr<RoutineShared> shared = std::make_shared<RoutineShared>();
    void* slot = nullptr;          // the scheduler's slot of the routine this frame belongs to
    WaitKind* slotWait = nullptr;  // that slot's copy of the innermost wait
    uint64_t waitPass = 0;         // the pass during which the wait began

    ~promise_type() {
      if (child) child.destroy();
    }
    // Frames come from a pool of their own, so the routines a frame resumes sit close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto p = h.promise().parent;
        if (p) return p;  // the awaiting parent continues at once
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class T>
    std::suspend_always yield_value(T&& value) {
      shared->result = std::any(std::forward<T>(value));
      SetWait(WaitKind::Frame);
      return {};
    }

    void SetWait(WaitKind kind) {
      wait = kind;
      waitPass = RoutineSchedulerPass();
      waitFrame = CurrentFrame();
      if (slotWait) *slotWait = kind;
      if (kind == WaitKind::Fixed || kind == WaitKind::EndOfFrame) NoteSpecialWait(kind);
    }
    void NoteSpecialWait(WaitKind kind);
    static uint64_t RoutineSchedulerPass();
    static int64_t CurrentFrame() { return Time::frameCount; }

    struct Suspend {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    // The commonest wait, inline so a routine's step costs little more than its resume.
    Suspend await_transform(NextFrame) {
      SetWait(WaitKind::Frame);
      return {};
    }
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(WaitForFixedUpdate);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(std::shared_ptr<AsyncOperation> op);
    template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op> &&
                                                 !std::is_same_v<Op, AsyncOperation>>>
    Suspend await_transform(std::shared_ptr<Op> op) {
      return await_transform(std::static_pointer_cast<AsyncOperation>(std::move(op)));
    }
    Suspend await_transform(const RoutineHandle& handle);

    // A nested routine: runs at once; the parent resumes when it ends, with its last yielded value.
    struct ChildAwaiter {
      promise_type* self;
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        self->child = child;
        child.promise().parent = h;
        child.promise().slot = self->slot;
        child.promise().slotWait = self->slotWait;
        self->SetWait(WaitKind::None);
        return child;
      }
      std::any await_resume() {
        std::any v;
        if (child) {
          v = child.promise().shared->result;
          if (self->child == child) self->child = {};
          child.destroy();
          child = {};
        }
        return v;
      }
    };
    ChildAwaiter await_transform(Routine&& nested);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// A started routine: stop it, ask whether it ended, read its last yielded value.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineShared> s) : shared_(std::move(s)) {}
  uint64_t id() const { return shared_ ? shared_->id : 0; }
  bool isDone() const { return !shared_ || shared_->done; }
  const std::any& result() const {
    static const std::any kEmpty;
    return shared_ ? shared_->result : kEmpty;
  }
  template <class T>
  T resultAs(T fallback = T{}) const {
    if (auto* p = std::any_cast<T>(&result())) return *p;
    return fallback;
  }
  explicit operator bool() const { return shared_ != nullptr; }
  const std::shared_ptr<RoutineShared>& shared() const { return shared_; }

 private:
  std::shared_ptr<RoutineShared> shared_;
};

class Behaviour;

// Runs every routine; owned by the engine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  // A frame of the routine in that slot began a wait.
  static void NoteWait(void* slot, WaitKind kind);
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Behaviour* owner);
  void StopEverything();
  // Resume the routines whose wait of that pass is over.
  void RunUpdatePass();
  void RunFixedPass();
  void RunEndOfFramePass();
  size_t count() const;

 private:
  // Slots never move (a deque grown at the back, freed slots reused), so a routine's
  // frame can keep a pointer to its slot's wait.
  struct Entry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    WaitKind wait = WaitKind::None;
    bool used = false;
    bool dead = false;
    bool running = false;
    std::shared_ptr<RoutineShared> shared;
  };
  bool Ready(Routine::promise_type& leaf, int pass);
  void RunPass(int pass);
  void Resume(Entry& e, Routine::Handle leaf);
  void Finish(Entry& e);
  void Release(Entry& e);
  void Collect();
  std::deque<Entry> slots_;
  std::vector<Entry*> free_;
  // Routines waiting for a fixed step or the end of the frame, so those passes skip the rest.
  std::vector<std::pair<Entry*, uint64_t>> fixedWaiters_, endWaiters_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool anyDead_ = false;

 public:
  static inline uint64_t currentPass = 0;
};

inline uint64_t Routine::promise_type::RoutineSchedulerPass() { return RoutineScheduler::currentPass; }

}  // namespace engine
