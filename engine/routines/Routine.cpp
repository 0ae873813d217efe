#include "engine/routines/Routine.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
enum Pass { kUpdate = 0, kFixed = 1, kEndOfFrame = 2 };
int64_t FixedCount() { return Engine::Exists() ? Engine::Get().fixedStepCount() : 0; }
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Size classes of 64 bytes; each class hands out slots from 64 KiB blocks and keeps a free list.
class FramePool {
 public:
  static constexpr std::size_t kAlign = 64;
  static constexpr std::size_t kClasses = 32;  // up to 2 KiB; bigger frames use the heap
  void* Allocate(std::size_t size) {
    std::size_t c = (size + kAlign - 1) / kAlign;
    if (c == 0 || c > kClasses) return ::operator new(size);
    std::lock_guard lock(mutex_);
    auto& cls = classes_[c - 1];
    if (cls.free) {
      Node* n = cls.free;
      cls.free = n->next;
      return n;
    }
    std::size_t slot = c * kAlign;
    if (cls.left < slot) {
      // Blocks start on a cache line, so a frame of up to 64 bytes sits in a single line.
      cls.next = static_cast<std::byte*>(::operator new (kBlock, std::align_val_t{kAlign}));
      cls.left = kBlock;
    }
    void* p = cls.next;
    cls.next += slot;
    cls.left -= slot;
    return p;
  }
  void Free(void* p, std::size_t size) {
    std::size_t c = (size + kAlign - 1) / kAlign;
    if (c == 0 || c > kClasses) {
      ::operator delete(p);
      return;
    }
    std::lock_guard lock(mutex_);
    auto* n = static_cast<Node*>(p);
    n->next = classes_[c - 1].free;
    classes_[c - 1].free = n;
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  struct Node {
    Node* next;
  };
  struct Class {
    Node* free = nullptr;
    std::byte* next = nullptr;
    std::size_t left = 0;
  };
  std::mutex mutex_;
  Class classes_[kClasses];  // blocks are never given back: the pool lives as long as the process
};
FramePool& Pool() {
  static FramePool* pool = new FramePool();  // never destroyed: frames may outlive static teardown
  return *pool;
}
}  // namespace
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame is its own heap block, so misuse of a dead frame is caught.
void* Routine::promise_type::operator new(std::size_t size) { return ::operator new(size); }
void Routine::promise_type::operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { Pool().Free(p, size); }
#endif

Routine::promise_type::~promise_type() {
  if (extras && extras->child) extras->child.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(std::string("Routine threw: ") + e.what());
  } catch (...) {
    Debug::LogException("Routine threw an unknown exception");
  }
}

void Routine::promise_type::NoteSpecialWait(WaitKind kind) {
  if (kind == WaitKind::Fixed) X().waitFixed = FixedCount();
  if (slot) RoutineScheduler::NoteWait(slot, kind);
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
  SetWait(WaitKind::Seconds);
  X().until = Time::timeAsDouble + static_cast<double>(w.seconds);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  SetWait(WaitKind::Realtime);
  X().until = static_cast<double>(Time::realtimeSinceStartup) + static_cast<double>(w.seconds);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
  SetWait(WaitKind::EndOfFrame);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
  SetWait(WaitKind::Fixed);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
  SetWait(WaitKind::Until);
  X().predicate = std::move(w.predicate);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile w) {
  SetWait(WaitKind::While);
  X().predicate = std::move(w.predicate);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  if (!op || op->isDone()) return {true};
  SetWait(WaitKind::Operation);
  X().operation = std::move(op);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(const RoutineHandle& handle) {
  if (handle.isDone()) return {true};
  SetWait(WaitKind::Handle);
  X().awaitedHandle = handle.shared();
  return {};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  return ChildAwaiter{this, nested.release()};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  self->X().child = child;
  child.promise().X().parent = h;
  child.promise().slot = self->slot;
  // The child runs now as the slot's leaf; a next-frame wait of it leaves this mark as it is.
  self->SetWait(WaitKind::Frame);
  if (self->slot) self->slot->leaf = child;
  return child;
}

std::any Routine::promise_type::ChildAwaiter::await_resume() {
  std::any v;
  if (child) {
    if (auto& x = child.promise().extras) v = std::move(x->result);
    if (self->extras && self->extras->child == child) self->extras->child = {};
    child.destroy();
    child = {};
    if (self->slot) self->slot->leaf = Handle::from_promise(*self);
  }
  return v;
}

namespace {
RoutineScheduler* gScheduler = nullptr;
}

RoutineScheduler::RoutineScheduler() { gScheduler = this; }
RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  if (gScheduler == this) gScheduler = nullptr;
}

void RoutineScheduler::NoteWait(RoutineSlot* slot, WaitKind kind) {
  if (!gScheduler || !slot) return;
  const uint64_t id = gScheduler->cold_[slot->index].id;
  if (kind == WaitKind::Fixed)
    gScheduler->fixedWaiters_.emplace_back(slot->index, id);
  else if (kind == WaitKind::EndOfFrame)
    gScheduler->endWaiters_.emplace_back(slot->index, id);
}

uint32_t RoutineScheduler::Allocate() {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<std::array<RoutineSlot, kChunk>>());
  cold_.emplace_back();
  return size_++;
}

void RoutineScheduler::Link(uint32_t i, Behaviour* owner) {
  Cold& c = cold_[i];
  c.owner = owner;
  c.prevOfOwner = c.nextOfOwner = kNone;
  if (!owner) return;
  if (owner->lastRoutine_ == kNone) {
    owner->firstRoutine_ = i;
  } else {
    cold_[owner->lastRoutine_].nextOfOwner = i;
    c.prevOfOwner = owner->lastRoutine_;
  }
  owner->lastRoutine_ = i;
}

void RoutineScheduler::Unlink(uint32_t i) {
  Cold& c = cold_[i];
  Behaviour* owner = std::exchange(c.owner, nullptr);
  if (!owner) return;
  if (c.prevOfOwner == kNone)
    owner->firstRoutine_ = c.nextOfOwner;
  else
    cold_[c.prevOfOwner].nextOfOwner = c.nextOfOwner;
  if (c.nextOfOwner == kNone)
    owner->lastRoutine_ = c.prevOfOwner;
  else
    cold_[c.nextOfOwner].prevOfOwner = c.prevOfOwner;
  c.prevOfOwner = c.nextOfOwner = kNone;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint32_t i = Allocate();
  RoutineSlot& s = Slot(i);
  s.leaf = h;
  s.index = i;
  s.used = true;
  s.dead = false;
  s.busy = false;
  Cold& c = cold_[i];
  c.id = nextId_++;
  c.root = h;
  c.shared = std::make_shared<RoutineShared>();
  h.promise().shared = c.shared.get();
  c.shared->id = c.id;
  c.shared->slot = i;
  Link(i, owner);
  h.promise().slot = &s;
  RoutineHandle handle(c.shared);
  Resume(s);
  return handle;
}

void RoutineScheduler::Resume(RoutineSlot& s) {
  // Until the routine names another wait, it waits for the next frame (see NextFrame).
  s.wait = WaitKind::Frame;
  s.waitPass = currentPass;
  s.busy = true;
  ++depth_;
  s.leaf.resume();
  --depth_;
  s.busy = false;
  // Each nested frame that ends hands the slot back to its parent, so the leaf is the root
  // once the whole routine is over.
  if (s.dead || s.leaf.done()) Finish(s.index);
}

void RoutineScheduler::Finish(uint32_t i) {
  RoutineSlot& s = Slot(i);
  if (!s.used || !cold_[i].root) return;
  if (!s.dead) {
    s.dead = true;
    s.wait = WaitKind::None;
    cold_[i].shared->done = true;
    Unlink(i);  // the owner may be going away: it no longer lists the routine
  }
  if (s.busy) {  // freed once it suspends, or once its condition answers
    deferred_.push_back(i);
    return;
  }
  auto root = std::exchange(cold_[i].root, {});
  root.destroy();  // runs the locals' destructors of every nested frame; they may start routines
  RoutineSlot& again = Slot(i);
  again.used = false;
  again.wait = WaitKind::None;
  again.leaf = {};
  cold_[i].shared.reset();
  free_.push_back(i);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  const auto& sh = handle.shared();
  if (!sh || sh->done || sh->slot >= size_) return;
  const uint32_t i = sh->slot;
  if (!Slot(i).used || cold_[i].id != sh->id) return;
  sh->stopped = true;
  Finish(i);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  if (!owner || owner->firstRoutine_ == kNone) return;
  // Ending one runs destructors that may start or stop others: take the list first.
  std::vector<std::pair<uint32_t, uint64_t>> mine;
  for (uint32_t i = owner->firstRoutine_; i != kNone; i = cold_[i].nextOfOwner)
    mine.emplace_back(i, cold_[i].id);
  for (auto [i, id] : mine) {
    if (!Slot(i).used || Slot(i).dead || cold_[i].id != id) continue;
    cold_[i].shared->stopped = true;
    Finish(i);
  }
}

void RoutineScheduler::StopEverything() {
  for (uint32_t i = 0; i < size_; ++i) {
    if (!Slot(i).used) continue;
    Slot(i).busy = false;
    Finish(i);
  }
  chunks_.clear();
  cold_.clear();
  size_ = 0;
  free_.clear();
  deferred_.clear();
  fixedWaiters_.clear();
  endWaiters_.clear();
}

[[gnu::always_inline]] inline bool RoutineScheduler::Ready(RoutineSlot& s, int pass) {
  if (s.waitPass == currentPass) return false;  // began waiting during this very pass
  switch (s.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Fixed: {
      const auto& p = s.leaf.promise();
      return pass == kFixed && p.extras && FixedCount() > p.extras->waitFixed;
    }
    case WaitKind::EndOfFrame:
      return pass == kEndOfFrame;
    default:
      break;
  }
  // Every other wait ends in the update pass of a later frame than the one it began in.
  if (pass != kUpdate || s.waitPass >= frameStartPass) return false;
  if (s.wait == WaitKind::Frame) return true;
  const auto& p = s.leaf.promise();
  if (!p.extras) return true;
  const auto& x = *p.extras;
  switch (s.wait) {
    case WaitKind::Seconds:
      return Time::timeAsDouble >= x.until - 1e-9;
    case WaitKind::Realtime:
      return static_cast<double>(Time::realtimeSinceStartup) >= x.until - 1e-9;
    case WaitKind::Operation:
      return !x.operation || x.operation->isDone();
    case WaitKind::Handle:
      return !x.awaitedHandle || x.awaitedHandle->done;
    case WaitKind::Until:
    case WaitKind::While: {
      if (!x.predicate) return true;
      // A condition may stop its own routine or destroy its object: the frame is freed once
      // the question is answered, not under it.
      s.busy = true;
      const bool holds = x.predicate();
      s.busy = false;
      if (s.dead) return false;
      return s.wait == WaitKind::Until ? holds : !holds;
    }
    default:
      return false;
  }
}

// Resumes the innermost frame when its wait is over; false when it still waits.
inline bool RoutineScheduler::Step(RoutineSlot& s, int pass) {
  if (!Ready(s, pass)) return false;
  if (auto& x = s.leaf.promise().extras) {
    x->predicate = nullptr;
    x->operation.reset();
    x->awaitedHandle.reset();
  }
  Resume(s);
  return true;
}

template <int kPass>
void RoutineScheduler::RunListed(std::vector<std::pair<uint32_t, uint64_t>>& list, WaitKind kind) {
  auto batch = std::move(list);
  list.clear();
  for (auto& [i, id] : batch) {
    RoutineSlot& s = Slot(i);
    if (!s.used || s.dead || cold_[i].id != id || s.wait != kind) continue;
    if (!Step(s, kPass)) list.emplace_back(i, id);  // resumed ones list themselves again if they wait again
  }
}

void RoutineScheduler::RunUpdatePass() {
  ++currentPass;
  // Slots made during the pass (routines started by routines) run from the next one.
  const uint32_t n = size_;
  const uint64_t frameStart = frameStartPass, pass = currentPass;
  ++depth_;  // once for the whole pass rather than once per resume
  for (uint32_t c = 0; c * kChunk < n; ++c) {
    auto& chunk = *chunks_[c];
    const uint32_t m = std::min(kChunk, n - c * kChunk);
    for (uint32_t k = 0; k < m; ++k) {
      RoutineSlot& s = chunk[k];
      const WaitKind w = s.wait;
      // The commonest wait first, as Resume does it: nothing to ask and nothing to clear (the
      // rarer waits' state is cleared as they end). A dead slot waits for nothing, and one
      // that ends or is stopped while it runs stops waiting, so only those reach the check.
      if (w == WaitKind::Frame) {
        if (s.waitPass >= frameStart) continue;
        s.waitPass = pass;
        s.busy = true;
        s.leaf.resume();
        s.busy = false;
        if (s.wait != WaitKind::Frame && (s.dead || s.leaf.done())) Finish(s.index);
        continue;
      }
      if (w == WaitKind::None || w == WaitKind::Fixed || w == WaitKind::EndOfFrame || s.dead) continue;
      Step(s, kUpdate);
    }
  }
  --depth_;
  ++currentPass;
  Collect();
}
void RoutineScheduler::RunFixedPass() {
  ++currentPass;
  RunListed<kFixed>(fixedWaiters_, WaitKind::Fixed);
  ++currentPass;
  Collect();
}
void RoutineScheduler::RunEndOfFramePass() {
  ++currentPass;
  RunListed<kEndOfFrame>(endWaiters_, WaitKind::EndOfFrame);
  ++currentPass;
  Collect();
}

void RoutineScheduler::Collect() {
  if (deferred_.empty() || depth_ > 0) return;
  auto dead = std::move(deferred_);
  deferred_.clear();
  for (uint32_t i : dead)
    if (Slot(i).used && Slot(i).dead && !Slot(i).busy) Finish(i);
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (uint32_t i = 0; i < size_; ++i)
    if (Slot(i).used && !Slot(i).dead) ++n;
  return n;
}

}  // namespace engine
