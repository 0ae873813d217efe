#pragma once
#include <any>
#include <array>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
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

enum class WaitKind : uint8_t {
  None,
  Frame,
  Seconds,
  Realtime,
  EndOfFrame,
  Fixed,
  Until,
  While,
  Operation,
  Handle
};

// Shared between a running routine and its handles: done flag and the last yielded value.
struct RoutineShared {
  uint64_t id = 0;
  uint32_t slot = 0;  // the scheduler's slot while it runs
  bool done = false;
  bool stopped = false;
  std::any result;
};

class RoutineHandle;
struct RoutineSlot;

// A C++20 coroutine the engine resumes once per frame at the wait it names.
class Routine {
 public:
  struct promise_type {
    // The scheduler's slot of the routine this frame belongs to: a wait is written there, so
    // the scheduler decides most waits without touching the frame.
    RoutineSlot* slot = nullptr;
    // What the rarer waits and nesting need lives apart, so the frame of a routine that waits
    // for the next frame fits one cache line.
    struct Extras {
      std::coroutine_handle<promise_type> child;   // the nested routine it awaits
      std::coroutine_handle<promise_type> parent;  // the routine awaiting it
      int64_t waitFixed = 0;
      double until = 0;
      std::function<bool()> predicate;
      std::shared_ptr<AsyncOperation> operation;
      std::shared_ptr<RoutineShared> awaitedHandle;
      std::any result;  // the last yielded value of a nested routine (a started one has its handles')
    };
    std::unique_ptr<Extras> extras;
    Extras& X() {
      if (!extras) extras = std::make_unique<Extras>();
      return *extras;
    }
    // What the handles of a started routine see; the scheduler owns it and outlives the frame.
    RoutineShared* shared = nullptr;

    // Out of line, so the resume path of a routine's body stays free of the teardown's calls.
    ~promise_type();
    // Frames come from a pool of their own, so the routines a frame resumes sit close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& x = h.promise().extras;
        if (x && x->parent) return x->parent;  // the awaiting parent continues at once
        // The whole routine is over: its slot waits for nothing (the scheduler frees it).
        if (RoutineSlot* s = h.promise().slot) MarkEnded(*s);
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class T>
    std::suspend_always yield_value(T&& value) {
      (shared ? shared->result : X().result) = std::any(std::forward<T>(value));
      SetWait(WaitKind::Frame);
      return {};
    }

    inline void SetWait(WaitKind kind);
    static inline void MarkEnded(RoutineSlot& s);
    void NoteSpecialWait(WaitKind kind);

    struct Suspend {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    // The commonest wait costs nothing: the scheduler marks every slot it resumes as waiting
    // for the next frame from this pass, and any other wait overwrites that mark.
    std::suspend_always await_transform(NextFrame) { return {}; }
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
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      std::any await_resume();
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

// What the scheduler walks each pass, one per started routine: small and side by side, so a
// pass reads little more than the frames it resumes.
struct RoutineSlot {
  Routine::Handle leaf;   // the innermost frame: the one whose wait counts
  uint64_t waitPass = 0;  // the pass during which the wait began (frames start a pass of their own)
  uint32_t index = 0;     // its number in the scheduler
  WaitKind wait = WaitKind::None;
  bool used = false;
  bool dead = false;  // ended or stopped (and then waits for nothing); freed once nothing runs in it
  bool busy = false;  // resumed, or its condition is being asked, right now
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
  // A frame of the routine in that slot began a wait for a fixed step or the end of the frame.
  static void NoteWait(RoutineSlot* slot, WaitKind kind);
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  // Every routine of the owner, in the order they were started; costs only the owner's own.
  void StopAll(Behaviour* owner);
  void StopEverything();
  // Resume the routines whose wait of that pass is over.
  void RunUpdatePass();
  void RunFixedPass();
  void RunEndOfFramePass();
  size_t count() const;

  // Counts passes and frame starts; a wait is stamped with it, so "began this frame" is one compare.
  static inline uint64_t currentPass = 0;
  // The value currentPass took when the running frame began.
  static inline uint64_t frameStartPass = 0;
  // Called by the engine as a frame begins, before anything of the frame runs.
  static void BeginFrame() { frameStartPass = ++currentPass; }

 private:
  static constexpr uint32_t kChunk = 256;
  static constexpr uint32_t kNone = UINT32_MAX;
  // What only starting and ending a routine needs.
  struct Cold {
    uint64_t id = 0;
    Routine::Handle root;
    std::shared_ptr<RoutineShared> shared;
    Behaviour* owner = nullptr;
    uint32_t prevOfOwner = kNone, nextOfOwner = kNone;  // the owner's routines, oldest first
  };
  RoutineSlot& Slot(uint32_t i) { return (*chunks_[i / kChunk])[i % kChunk]; }
  const RoutineSlot& Slot(uint32_t i) const { return (*chunks_[i / kChunk])[i % kChunk]; }
  uint32_t Allocate();
  void Link(uint32_t i, Behaviour* owner);
  void Unlink(uint32_t i);
  bool Ready(RoutineSlot& s, int pass);
  bool Step(RoutineSlot& s, int pass);
  void Resume(RoutineSlot& s);
  void Finish(uint32_t i);
  void Collect();
  template <int kPass>
  void RunListed(std::vector<std::pair<uint32_t, uint64_t>>& list, WaitKind kind);

  // Slots never move (fixed chunks, freed ones reused), so a frame keeps a pointer to its own.
  std::vector<std::unique_ptr<std::array<RoutineSlot, kChunk>>> chunks_;
  std::vector<Cold> cold_;
  uint32_t size_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> deferred_;  // ended while busy
  // Routines waiting for a fixed step or the end of the frame, so those passes skip the rest.
  std::vector<std::pair<uint32_t, uint64_t>> fixedWaiters_, endWaiters_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

inline void Routine::promise_type::MarkEnded(RoutineSlot& s) { s.wait = WaitKind::None; }

inline void Routine::promise_type::SetWait(WaitKind kind) {
  // A routine stopped while it runs keeps running to its next wait, which then counts for nothing.
  if (RoutineSlot* s = slot; s && !s->dead) {
    s->wait = kind;
    s->waitPass = RoutineScheduler::currentPass;
  }
  if (kind == WaitKind::Fixed || kind == WaitKind::EndOfFrame) NoteSpecialWait(kind);
}

}  // namespace engine
