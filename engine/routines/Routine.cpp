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
      blocks_.push_back(std::make_unique<std::byte[]>(kBlock));
      cls.next = blocks_.back().get();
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
  Class classes_[kClasses];
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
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

namespace {
RoutineScheduler* gScheduler = nullptr;
}

RoutineScheduler::RoutineScheduler() { gScheduler = this; }
RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  if (gScheduler == this) gScheduler = nullptr;
}

void RoutineScheduler::NoteWait(void* slot, WaitKind kind) {
  auto* e = static_cast<Entry*>(slot);
  if (!gScheduler) return;
  if (kind == WaitKind::Fixed)
    gScheduler->fixedWaiters_.emplace_back(e, e->id);
  else if (kind == WaitKind::EndOfFrame)
    gScheduler->endWaiters_.emplace_back(e, e->id);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  Entry* e;
  if (!free_.empty()) {
    e = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    e = &slots_.back();
  }
  e->id = nextId_++;
  e->owner = owner;
  e->root = h;
  e->wait = WaitKind::None;
  e->used = true;
  e->dead = false;
  e->running = false;
  e->shared = h.promise().shared;
  e->shared->id = e->id;
  h.promise().slot = e;
  h.promise().slotWait = &e->wait;
  RoutineHandle handle(e->shared);
  Resume(*e, h);
  return handle;
}

void RoutineScheduler::Resume(Entry& e, Routine::Handle leaf) {
  e.running = true;
  ++depth_;
  leaf.resume();
  --depth_;
  e.running = false;
  if (e.root.done() || e.dead) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (!e.root) return;
  e.shared->done = true;
  e.dead = true;
  if (e.running) {  // destroyed once it suspends
    anyDead_ = true;
    return;
  }
  auto root = std::exchange(e.root, {});
  root.destroy();  // runs the locals' destructors of every nested frame
  Release(e);
}

void RoutineScheduler::Release(Entry& e) {
  if (!e.used) return;
  e.used = false;
  e.owner = nullptr;
  e.wait = WaitKind::None;
  e.shared.reset();
  free_.push_back(&e);
}

void RoutineScheduler::Stop(uint64_t id) {
  for (auto& e : slots_)
    if (e.used && e.id == id && !e.dead) {
      e.shared->stopped = true;
      Finish(e);
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& e : slots_)
    if (e.used && e.owner == owner && !e.dead) {
      e.shared->stopped = true;
      Finish(e);
    }
}

void RoutineScheduler::StopEverything() {
  for (auto& e : slots_) {
    if (!e.used) continue;
    e.running = false;
    Finish(e);
  }
  slots_.clear();
  free_.clear();
  fixedWaiters_.clear();
  endWaiters_.clear();
}

[[gnu::always_inline]] inline bool RoutineScheduler::Ready(Routine::promise_type& p, int pass) {
  if (p.waitPass == currentPass) return false;  // began waiting during this very pass
  switch (p.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Fixed:
      return pass == kFixed && p.extras && FixedCount() > p.extras->waitFixed;
    case WaitKind::EndOfFrame:
      return pass == kEndOfFrame && Time::frameCount >= p.waitFrame;
    default:
      break;
  }
  if (pass != kUpdate || Time::frameCount <= p.waitFrame) return false;
  switch (p.wait) {
    case WaitKind::Frame:
      return true;
    default:
      break;
  }
  if (!p.extras) return true;
  const auto& x = *p.extras;
  switch (p.wait) {
    case WaitKind::Seconds:
      return Time::timeAsDouble >= x.until - 1e-9;
    case WaitKind::Realtime:
      return static_cast<double>(Time::realtimeSinceStartup) >= x.until - 1e-9;
    case WaitKind::Until:
      return !x.predicate || x.predicate();
    case WaitKind::While:
      return !x.predicate || !x.predicate();
    case WaitKind::Operation:
      return !x.operation || x.operation->isDone();
    case WaitKind::Handle:
      return !x.awaitedHandle || x.awaitedHandle->done;
    default:
      return false;
  }
}

void RoutineScheduler::RunPass(int pass) {
  ++currentPass;
  // Resumes the innermost frame when its wait is over; false when it still waits.
  auto step = [&](Entry& e) {
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    // A condition may stop its own routine or destroy its object: the frame is freed once
    // the question is answered, not under it.
    e.running = true;
    const bool ready = Ready(p, pass);
    e.running = false;
    if (e.dead || !ready) return false;
    p.wait = WaitKind::None;
    e.wait = WaitKind::None;
    if (p.extras) {
      p.extras->predicate = nullptr;
      p.extras->operation.reset();
      p.extras->awaitedHandle.reset();
    }
    Resume(e, leaf);
    return true;
  };
  if (pass == kUpdate) {
    const size_t n = slots_.size();
    auto it = slots_.begin();
    for (size_t i = 0; i < n; ++i, ++it) {
      Entry& e = *it;
      WaitKind w = e.wait;
      if (w == WaitKind::None || w == WaitKind::Fixed || w == WaitKind::EndOfFrame || e.dead) continue;
      step(e);
    }
  } else {
    auto& list = pass == kFixed ? fixedWaiters_ : endWaiters_;
    const WaitKind kind = pass == kFixed ? WaitKind::Fixed : WaitKind::EndOfFrame;
    auto batch = std::move(list);
    list.clear();
    for (auto& [e, id] : batch) {
      if (!e->used || e->dead || e->id != id || e->wait != kind) continue;
      if (!step(*e)) list.emplace_back(e, id);  // resumed ones list themselves again if they wait again
    }
  }
  ++currentPass;
  Collect();
}

void RoutineScheduler::Collect() {
  if (!anyDead_ || depth_ > 0) return;
  anyDead_ = false;
  for (auto& e : slots_)
    if (e.used && e.dead && e.root && !e.running) Finish(e);
}

void RoutineScheduler::RunUpdatePass() { RunPass(kUpdate); }
void RoutineScheduler::RunFixedPass() { RunPass(kFixed); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(kEndOfFrame); }
size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& e : slots_)
    if (e.used && !e.dead) ++n;
  return n;
}

}  // namespace engine
