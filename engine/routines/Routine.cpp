#include "engine/routines/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
enum Pass { kUpdate = 0, kFixed = 1, kEndOfFrame = 2 };
int64_t FixedCount() { return Engine::Exists() ? Engine::Get().fixedStepCount() : 0; }
}  // namespace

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
  if (kind == WaitKind::Fixed) waitFixed = FixedCount();
  if (slot) RoutineScheduler::NoteWait(slot, kind);
}
uint64_t Routine::promise_type::RoutineSchedulerPass() { return RoutineScheduler::currentPass; }
int64_t Routine::promise_type::CurrentFrame() { return Time::frameCount; }

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  SetWait(WaitKind::Frame);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
  SetWait(WaitKind::Seconds);
  until = Time::timeAsDouble + static_cast<double>(w.seconds);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  SetWait(WaitKind::Realtime);
  until = static_cast<double>(Time::realtimeSinceStartup) + static_cast<double>(w.seconds);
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
  predicate = std::move(w.predicate);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile w) {
  SetWait(WaitKind::While);
  predicate = std::move(w.predicate);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  if (!op || op->isDone()) return {true};
  SetWait(WaitKind::Operation);
  operation = std::move(op);
  return {};
}
Routine::promise_type::Suspend Routine::promise_type::await_transform(const RoutineHandle& handle) {
  if (handle.isDone()) return {true};
  SetWait(WaitKind::Handle);
  awaitedHandle = handle.shared();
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
  if (kind == WaitKind::Fixed) gScheduler->fixedWaiters_.emplace_back(e, e->id);
  else if (kind == WaitKind::EndOfFrame) gScheduler->endWaiters_.emplace_back(e, e->id);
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
    case WaitKind::None: return false;
    case WaitKind::Fixed: return pass == kFixed && FixedCount() > p.waitFixed;
    case WaitKind::EndOfFrame: return pass == kEndOfFrame && Time::frameCount >= p.waitFrame;
    default: break;
  }
  if (pass != kUpdate || Time::frameCount <= p.waitFrame) return false;
  switch (p.wait) {
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble >= p.until - 1e-9;
    case WaitKind::Realtime: return static_cast<double>(Time::realtimeSinceStartup) >= p.until - 1e-9;
    case WaitKind::Until: return !p.predicate || p.predicate();
    case WaitKind::While: return !p.predicate || !p.predicate();
    case WaitKind::Operation: return !p.operation || p.operation->isDone();
    case WaitKind::Handle: return !p.awaitedHandle || p.awaitedHandle->done;
    default: return false;
  }
}

void RoutineScheduler::RunPass(int pass) {
  ++currentPass;
  // Resumes the innermost frame when its wait is over; false when it still waits.
  auto step = [&](Entry& e) {
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    if (!Ready(p, pass)) return false;
    p.wait = WaitKind::None;
    e.wait = WaitKind::None;
    if (p.predicate) p.predicate = nullptr;
    if (p.operation) p.operation.reset();
    if (p.awaitedHandle) p.awaitedHandle.reset();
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
