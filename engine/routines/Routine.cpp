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

void Routine::promise_type::SetWait(WaitKind kind) {
  wait = kind;
  if (mirror) *mirror = kind;
  waitFrame = Time::frameCount;
  waitFixed = FixedCount();
  predicate = nullptr;
  operation.reset();
  awaitedHandle.reset();
}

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

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->root = h;
  e->shared = h.promise().shared;
  e->shared->id = e->id;
  h.promise().mirror = &e->wait;
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  RoutineHandle handle(raw->shared);
  Resume(*raw, h);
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
  anyDead_ = true;
  e.shared->done = true;
  e.dead = true;
  if (e.running) return;  // destroyed once it suspends
  auto root = std::exchange(e.root, {});
  root.destroy();  // runs the locals' destructors of every nested frame
}

void RoutineScheduler::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id && !e->dead) {
      e->shared->stopped = true;
      Finish(*e);
    }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && !e->dead) {
      e->shared->stopped = true;
      Finish(*e);
    }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) {
    e->running = false;
    Finish(*e);
  }
  entries_.clear();
}

bool RoutineScheduler::Ready(Routine::promise_type& p, int pass) {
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
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || !e->root) continue;
    // Only the entry is read until its wait belongs to this pass.
    WaitKind w = e->wait;
    if (w == WaitKind::None) continue;
    if ((pass == kFixed) != (w == WaitKind::Fixed) || (pass == kEndOfFrame) != (w == WaitKind::EndOfFrame)) continue;
    Routine::Handle leaf = e->root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    if (!Ready(p, pass) || leaf.done()) continue;
    if (e->owner && !e->owner->IsAlive()) continue;  // its object is being destroyed
    p.wait = WaitKind::None;
    e->wait = WaitKind::None;
    p.predicate = nullptr;
    p.operation.reset();
    p.awaitedHandle.reset();
    Resume(*e, leaf);
  }
  Collect();
}

void RoutineScheduler::Collect() {
  if (!anyDead_) return;
  anyDead_ = false;
  for (auto& e : entries_)
    if (e->dead && e->root && !e->running) Finish(*e);
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->root; });
}

void RoutineScheduler::RunUpdatePass() { RunPass(kUpdate); }
void RoutineScheduler::RunFixedPass() { RunPass(kFixed); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(kEndOfFrame); }
size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead) ++n;
  return n;
}

}  // namespace engine
