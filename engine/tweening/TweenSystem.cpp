/*
 * Keeps the tweens of one engine in reusable slots and moves them on once per frame. Create fills
 * a slot and hands out an id; Update walks the active list, counts down delays, reads the start
 * values in Begin, writes eased values through Apply and ends tweens in Complete. Killing an entry
 * only marks it: Compact, which waits while a pass runs, drops it from the list and frees its
 * slot. Callbacks may therefore start or cancel tweens in mid-pass, and Advance finds its entry
 * again by id after onStart and onUpdate.
 */
#include "engine/tweening/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ColorTargets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Fixed frame steps add up to a hair under a pass's length; this keeps exact schedules exact.
constexpr float kEps = 1e-5f;
constexpr uint32_t kMaxSlots = 0xFFFF;  // the slot is the id's low 16 bits, plus one
constexpr uint16_t kMaxUses = 0x7FFF;   // keeps ids positive
// Passes one update may finish, so a tiny duration that loops cannot stall a frame.
constexpr int kMaxPassesPerUpdate = 1000;

// Every engine runs its own container.
[[maybe_unused]] const bool kOffered = EngineContext::Offer(
    SubsystemKind::Tweens, [](Engine& engine) { return std::make_unique<TweenSystem>(engine); });

// Wraps from 32767 to 1, skipping 0, so a stale id can match again only after its slot has gone
// through all those uses.
uint16_t NextUse(uint16_t uses) { return uses >= kMaxUses ? 1 : static_cast<uint16_t>(uses + 1); }
// Not clamped, so an ease that goes past 1 carries the value beyond b.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace

TweenSystem::TweenSystem(Engine& engine) {
  engine.AddObjectDestroyedListener([this](GameObject* go) { OnObjectDestroyed(go); });
  engine.AddFrameHook(FrameStage::Tweens, [this] { Update(); });
}

TweenSystem* TweenSystem::Get() {
  TweenSystem* sys = Current();
  if (!sys) Debug::LogError("Tweens need a running engine; nothing was started");
  return sys;
}

TweenSystem* TweenSystem::Current() {
  if (!Engine::Exists()) return nullptr;
  return static_cast<TweenSystem*>(Engine::Get().context().Get(SubsystemKind::Tweens));
}

int32_t TweenSystem::Create(TweenKind kind, GameObject* go, float duration) {
  if (!(duration >= 0)) {
    Debug::LogWarning("Tween with a duration of " + std::to_string(duration) + " s: it runs with 0");
    duration = 0;
  }
  uint32_t slot;
  if (!free_.empty()) {
    // Taken from the front while Compact returns slots at the back, so a freed slot rests as long
    // as possible before reuse.
    slot = free_.front();
    free_.pop_front();
  } else {
    if (slots_.size() >= kMaxSlots) {
      Debug::LogError("Too many tweens at once (" + std::to_string(kMaxSlots) + "); this one is not started");
      return 0;
    }
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  // The use count outlives the reset; without that, an id from an earlier tween in this slot could
  // match the new one.
  uint16_t uses = e.uses;
  e = Entry{};
  e.uses = uses;
  e.state = Waiting;
  e.kind = kind;
  e.duration = duration;
  e.createdFrame = static_cast<int32_t>(Time::frameCount);
  if (go) e.targetId = go->transform().id();
  active_.push_back(slot);
  ++live_;
  return IdOf(slot, uses);
}

// An id holds the use count above the slot plus one: 131077 is 0x20005, so slot 4 with use count
// 2. A count that has moved on, or a slot that is dead or free, gives null.
TweenSystem::Entry* TweenSystem::Find(int32_t id) {
  if (id <= 0) return nullptr;
  uint32_t low = static_cast<uint32_t>(id) & 0xFFFF;
  if (low == 0) return nullptr;
  uint32_t slot = low - 1;
  if (slot >= slots_.size()) return nullptr;
  Entry& e = slots_[slot];
  if (e.uses != static_cast<uint16_t>(static_cast<uint32_t>(id) >> 16)) return nullptr;
  if (e.state != Waiting && e.state != Running) return nullptr;
  return &e;
}

TweenSystem::Cold& TweenSystem::ColdOf(Entry& e) {
  if (!e.cold) e.cold = std::make_unique<Cold>();
  return *e.cold;
}

void TweenSystem::SetCurve(Entry& e, const AnimationCurve& curve) {
  ColdOf(e).curve = std::make_shared<const AnimationCurve>(curve);
  e.ease = Ease::Curve;
}

// The extras stay in place until Compact, so an onUpdate that cancels its own tween is not
// destroyed while it runs.
void TweenSystem::Kill(uint32_t slot) {
  Entry& e = slots_[slot];
  if (e.state != Waiting && e.state != Running) return;
  // The id goes stale at once; the slot itself is reused only after the next compaction.
  e.state = Dead;
  e.uses = NextUse(e.uses);
  --live_;
  ++dead_;
}

void TweenSystem::Cancel(int32_t id) {
  Entry* e = Find(id);
  if (!e) return;
  uint32_t slot = (static_cast<uint32_t>(id) & 0xFFFF) - 1;
  std::vector<int32_t> steps;
  if (e->kind == TweenKind::Sequence && e->cold) steps = e->cold->steps;
  Kill(slot);
  for (int32_t s : steps) Cancel(s);
}

// A null result alone does not mean gone: a tween without a target id has no transform to lose.
// Alpha and colour targets are held apart from the transform and are checked as well.
[[gnu::always_inline]] inline Transform* TweenSystem::Target(const Entry& e, bool& gone) const {
  Transform* tf = nullptr;
  gone = false;
  if (e.targetId) {
    tf = static_cast<Transform*>(Object::Resolve(e.targetId));
    gone = !tf;
  }
  if (e.cold && (e.cold->alpha.gone() || e.cold->color.gone())) gone = true;
  return tf;
}

void TweenSystem::OnObjectDestroyed(GameObject* go) { CancelBoundTo(go); }

void TweenSystem::CancelBoundTo(GameObject* go) {
  if (live_ == 0) return;
  const ObjectId id = go->transform().id();
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry& e = slots_[active_[i]];
    // Cancel rather than Kill, so a sequence bound to the object takes along its steps on other
    // objects. Cancelling leaves active_ unchanged, so the index stays good.
    if ((e.state == Waiting || e.state == Running) && e.targetId == id) Cancel(IdOf(active_[i], e.uses));
  }
}

void TweenSystem::Compact() {
  if (depth_ > 0 || dead_ == 0) return;
  // Callbacks are released last: their destructors may call back into the container.
  std::vector<std::unique_ptr<Cold>> released;
  std::erase_if(active_, [&](uint32_t slot) {
    Entry& e = slots_[slot];
    if (e.state != Dead) return false;
    if (e.cold) released.push_back(std::move(e.cold));
    e.state = Free;
    free_.push_back(slot);
    return true;
  });
  // Cleared before released is destroyed at the end of the scope, so tweens cancelled by those
  // destructors are counted for the next compaction.
  dead_ = 0;
}

// Inlined into the pass: a frame of many running tweens is mostly this and Apply.
[[gnu::always_inline]] inline void TweenSystem::Advance(uint32_t slot, float dt) {
  Entry* e = &slots_[slot];
  const int32_t id = IdOf(slot, e->uses);
  bool gone;
  Transform* tf = Target(*e, gone);
  if (gone) {
    Cancel(id);
    return;
  }
  // A sequence does not drive its steps, which run on their own delays. It lives while one of them
  // does, and its clock is what SequenceAdd copies into later steps; with no live step it ends on
  // its first turn.
  if (e->kind == TweenKind::Sequence) {
    e->time += dt;
    bool any = false;
    if (e->cold)
      for (int32_t s : e->cold->steps)
        if (Find(s)) {
          any = true;
          break;
        }
    if (!any) Kill(slot);
    return;
  }
  e->time += dt;
  if (e->state == Waiting) {
    if (e->time + kEps < e->delay) return;
    // Time past the delay counts towards the first pass: with a delay of 1 s and frames of 0.3 s,
    // the pass starts 0.2 s in. The max covers a delay met slightly early through kEps.
    e->time = std::max(0.f, e->time - e->delay);
    e->state = Running;
    // Start values are read now, not at creation, so a delayed tween sets off from where its
    // target has got to.
    Begin(*e, tf);
    if (e->cold && e->cold->onStart) {
      auto onStart = std::move(e->cold->onStart);
      onStart();
      e = Find(id);
      if (!e) return;
      tf = Target(*e, gone);
      if (gone) {
        Cancel(id);
        return;
      }
    }
  }

  const bool ended = EndPasses(*e);
  // A finished tween gets a ratio of exactly 1, so it lands on its last value however far the
  // clock ran over.
  float value = Apply(*e, tf, ended ? 1.f : (e->duration > 0 ? e->time / e->duration : 0.f));
  if (e->hasUpdate && e->cold && e->cold->onUpdate) {
    Cold* c = e->cold.get();
    c->onUpdate(value);
    e = Find(id);
    if (!e) return;
    // The callback may have destroyed the target; the tween is then cancelled and onComplete is
    // not called.
    Target(*e, gone);
    if (gone) {
      Cancel(id);
      return;
    }
  }
  if (ended) Complete(slot);
}

// Uses up the passes that e.time covers and returns true when the last one has ended. With a
// duration of 1 s, a count of 3 and 2.4 s on the clock, two passes go, leaving a count of 1 and
// 0.4 s. A count of 0 or below is not counted down, so a looping mode then has no end.
bool TweenSystem::EndPasses(Entry& e) {
  int passes = 0;
  while (e.time + kEps >= e.duration) {
    if (e.count > 0 && --e.count == 0) return true;
    if (e.mode == kOnce) return true;
    // Ping-pong turns round; every other mode starts again from the start values.
    if (e.mode == kPingPong) e.reversed = !e.reversed;
    // Taking off so small a duration would hardly shorten the time, so such a loop gets one pass
    // per update; at the cap the rest of the time is dropped.
    if (e.duration <= kEps || ++passes >= kMaxPassesPerUpdate) {
      e.time = 0;
      return false;
    }
    e.time -= e.duration;
  }
  return false;
}

void TweenSystem::Complete(uint32_t slot) {
  Entry& e = slots_[slot];
  std::function<void()> onComplete;
  if (e.cold) onComplete = std::move(e.cold->onComplete);
  Kill(slot);
  if (onComplete) onComplete();
}

// Runs once, as the delay ends, so repeated passes reuse the same start values.
void TweenSystem::Begin(Entry& e, Transform* tf) {
  switch (e.kind) {
    case TweenKind::Alpha:
      if (IAlphaTarget* target = e.cold ? e.cold->alpha.get() : nullptr) e.from[0] = target->GetAlpha();
      break;
    case TweenKind::Move:
    case TweenKind::MoveToward:
      if (tf) {
        Vector3 p = e.world ? tf->position() : tf->localPosition();
        e.from[0] = p.x;
        e.from[1] = p.y;
        e.from[2] = p.z;
        if (e.kind == TweenKind::MoveToward) std::copy(e.from, e.from + 3, e.to);
      }
      break;
    case TweenKind::MoveX:
    case TweenKind::MoveY:
      if (tf) {
        Vector3 p = e.world ? tf->position() : tf->localPosition();
        e.from[0] = e.kind == TweenKind::MoveX ? p.x : p.y;
      }
      break;
    case TweenKind::RotateBy:
      if (tf) e.from[0] = tf->localEulerZ();
      // to[1] holds the amount asked for and to[0] the end worked out from it. The end is not
      // wrapped, so 720 from 90 runs to 810, two full turns.
      e.to[0] = e.from[0] + e.to[1];
      break;
    case TweenKind::RotateTo:
      if (tf) e.from[0] = tf->localEulerZ();
      e.to[0] = e.from[0] + Mathf::DeltaAngle(e.from[0], e.to[1]);
      break;
    case TweenKind::Scale:
      if (tf) {
        Vector3 s = tf->localScale();
        e.from[0] = s.x;
        e.from[1] = s.y;
        e.from[2] = s.z;
      }
      break;
    case TweenKind::Color:
      if (IColorTarget* target = e.cold ? e.cold->color.get() : nullptr) {
        Color c = target->GetColor();
        e.from[0] = c.r;
        e.from[1] = c.g;
        e.from[2] = c.b;
        e.cold->fromA = c.a;
      }
      break;
    case TweenKind::Spline:
    case TweenKind::Value:
    case TweenKind::Call:
    case TweenKind::Sequence:
      break;
  }
}

[[gnu::always_inline]] inline float TweenSystem::Apply(Entry& e, Transform* tf, float ratio) {
  return ApplyInPass(e, tf, std::clamp(ratio, 0.f, 1.f));
}

[[gnu::always_inline]] inline float TweenSystem::ApplyInPass(Entry& e, Transform* tf, float r) {
  // The way back of a ping-pong runs the same ease backwards: at r = 0.25 it is evaluated at 0.75.
  float t = e.reversed ? 1 - r : r;
  float k = (e.ease == Ease::Curve && e.cold && e.cold->curve) ? e.cold->curve->Evaluate(t)
                                                               : EaseValue(e.ease, t, e.overshoot);
  // The commonest kind ahead of the table (the same as its case below).
  if (e.kind == TweenKind::Move) {
    if (tf) {
      Vector3 p{Lerp(e.from[0], e.to[0], k), Lerp(e.from[1], e.to[1], k), Lerp(e.from[2], e.to[2], k)};
      if (e.world)
        tf->SetPosition(p);
      else
        tf->SetLocalPosition(p);
    }
    return k;
  }
  switch (e.kind) {
    case TweenKind::Move:
      if (tf) {
        Vector3 p{Lerp(e.from[0], e.to[0], k), Lerp(e.from[1], e.to[1], k), Lerp(e.from[2], e.to[2], k)};
        if (e.world)
          tf->SetPosition(p);
        else
          tf->SetLocalPosition(p);
      }
      return k;
    case TweenKind::MoveToward:
      // The followed object is read again on each update, so a moving one is chased; once it is
      // gone, its last known position stays the end.
      if (e.cold && e.cold->towardId)
        if (auto* target = static_cast<Transform*>(Object::Resolve(e.cold->towardId))) {
          Vector3 p = target->position();
          e.to[0] = p.x;
          e.to[1] = p.y;
          e.to[2] = p.z;
        }
      if (tf)
        tf->SetPosition(
            {Lerp(e.from[0], e.to[0], k), Lerp(e.from[1], e.to[1], k), Lerp(e.from[2], e.to[2], k)});
      return k;
    case TweenKind::Alpha: {
      float a = Lerp(e.from[0], e.to[0], k);
      if (IAlphaTarget* target = e.cold ? e.cold->alpha.get() : nullptr) target->SetAlpha(a);
      return a;
    }
    case TweenKind::Spline:
      if (tf && e.cold && e.cold->spline) {
        const CatmullRomSpline& path = *e.cold->spline;
        Vector3 p = path.PointAt(k);
        if (e.world)
          tf->SetPosition(p);
        else
          tf->SetLocalPosition(p);
        if (e.orient) {
          Vector3 d = path.DirectionAt(k);
          // A zero direction has no angle, so the object keeps the one it has.
          if (d.x != 0 || d.y != 0) {
            float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
            if (e.world)
              tf->SetEulerZ(angle);
            else
              tf->SetLocalEulerZ(angle);
          }
        }
      }
      return k;
    case TweenKind::MoveX:
    case TweenKind::MoveY: {
      float v = Lerp(e.from[0], e.to[0], k);
      if (tf) {
        // The other axes are read afresh, so a MoveX and a MoveY tween can move one object at the
        // same time.
        Vector3 p = e.world ? tf->position() : tf->localPosition();
        if (e.kind == TweenKind::MoveX)
          p.x = v;
        else
          p.y = v;
        if (e.world)
          tf->SetPosition(p);
        else
          tf->SetLocalPosition(p);
      }
      return v;
    }
    case TweenKind::RotateBy:
    case TweenKind::RotateTo: {
      float z = Lerp(e.from[0], e.to[0], k);
      if (tf) tf->SetLocalEulerZ(z);
      return z;
    }
    case TweenKind::Scale:
      if (tf)
        tf->SetLocalScale(
            {Lerp(e.from[0], e.to[0], k), Lerp(e.from[1], e.to[1], k), Lerp(e.from[2], e.to[2], k)});
      return k;
    case TweenKind::Color:
      if (IColorTarget* target = e.cold ? e.cold->color.get() : nullptr)
        target->SetColor({Lerp(e.from[0], e.to[0], k), Lerp(e.from[1], e.to[1], k),
                          Lerp(e.from[2], e.to[2], k), Lerp(e.cold->fromA, e.cold->toA, k)});
      return k;
    case TweenKind::Value:
      return Lerp(e.from[0], e.to[0], k);
    case TweenKind::Call:
    case TweenKind::Sequence:
      return k;
  }
  return k;
}

void TweenSystem::Update() {
  // Keeps a callback that sets off another update from starting a pass within the pass.
  if (depth_ > 0) return;
  Compact();
  const auto frame = static_cast<int32_t>(Time::frameCount);
  const float gameDt = Time::deltaTime;
  const float realDt = Time::unscaledDeltaTime;
  const float dts[2] = {gameDt, realDt};
  ++depth_;
  const size_t n = active_.size();  // what starts during the pass waits for the next frame
  for (size_t i = 0; i < n; ++i) {
    uint32_t slot = active_[i];
    Entry& e = slots_[slot];
    // The commonest case, a running tween with no callbacks, curve or alpha or colour target:
    // what Advance does for it, without the checks that only the others need. (A running
    // entry is never a sequence and never one made this frame.)
    if (e.state == Running && !e.cold) {
      Transform* tf = e.target;
      if (e.targetEpoch != Object::Epoch()) [[unlikely]] {
        // Some object has gone since this one was resolved: resolve it again.
        tf = e.targetId ? static_cast<Transform*>(Object::Resolve(e.targetId)) : nullptr;
        if (e.targetId && !tf) {
          Cancel(IdOf(slot, e.uses));
          continue;
        }
        e.target = tf;
        e.targetEpoch = Object::Epoch();
      }
      e.time += dts[e.realTime];
      if (e.time >= 0 && e.time + kEps < e.duration) [[likely]] {  // inside a pass: 0 <= ratio < 1
        ApplyInPass(e, tf, e.time / e.duration);
        continue;
      }
      const bool ended = EndPasses(e);
      Apply(e, tf, ended ? 1.f : (e.duration > 0 ? e.time / e.duration : 0.f));
      if (ended) Complete(slot);
      continue;
    }
    // Dead entries stay in the list until Compact. One made this frame has its first turn next
    // frame, so its clock does not take in time from before it existed.
    if ((e.state != Waiting && e.state != Running) || e.createdFrame == frame) continue;
    Advance(slot, e.realTime ? realDt : gameDt);
  }
  // Lowered first, or Compact would return at once.
  --depth_;
  Compact();
}

void TweenSystem::SequenceAdd(int32_t seqId, int32_t stepId, bool append) {
  Entry* s = Find(seqId);
  if (!s || s->kind != TweenKind::Sequence) {
    Debug::LogWarning("Sequence step added to a sequence that is not running; ignored");
    return;
  }
  Entry* t = Find(stepId);
  if (!t || t->kind == TweenKind::Sequence) {
    Debug::LogWarning("Sequence step is not a running tween; skipped");
    return;
  }
  Cold& c = ColdOf(*s);
  double before = c.lastStep < 0 ? 0.0 : c.lastStep;
  double start;
  if (append) {
    c.running += before;
    start = c.running;
  } else {
    start = c.running + before;
  }
  if (t->state == Waiting) {
    // The sequence's time replaces the step's own delay.
    t->delay = static_cast<float>(start);
    // Sharing the sequence's clock makes the delay count from when the sequence was made, even for
    // a step added later.
    t->time = s->time;
    // A step older than the sequence could otherwise take its first turn a frame ahead of it.
    t->createdFrame = std::max(t->createdFrame, s->createdFrame);
  } else {
    Debug::LogWarning("Sequence step has already started; it keeps its own timing");
  }
  c.steps.push_back(stepId);
  c.lastStep = t->duration;
}

void TweenSystem::SequenceGap(int32_t seqId, float seconds) {
  Entry* s = Find(seqId);
  if (!s || s->kind != TweenKind::Sequence) {
    Debug::LogWarning("Gap added to a sequence that is not running; ignored");
    return;
  }
  if (!(seconds >= 0)) {
    Debug::LogWarning("Sequence gap of " + std::to_string(seconds) + " s: 0 is used");
    seconds = 0;
  }
  // After a 1 s step and a gap of 0.5 s, the next append starts at 1.5 s.
  ColdOf(*s).running += seconds;
}

void TweenSystem::SequenceCallback(int32_t seqId, std::function<void()> action) {
  Entry* s = Find(seqId);
  if (!s || s->kind != TweenKind::Sequence) {
    Debug::LogWarning("Completion step added to a sequence that is not running; ignored");
    return;
  }
  auto* ownerTf = static_cast<Transform*>(Object::Resolve(s->targetId));
  GameObject* owner = ownerTf ? ownerTf->gameObject() : nullptr;
  // The action rides on a tween of no length bound to the sequence's owner, so it is dropped if
  // the owner is destroyed first.
  int32_t callId = Create(TweenKind::Call, owner, 0);
  if (!callId) return;
  Find(callId)->cold = std::make_unique<Cold>();
  Find(callId)->cold->onComplete = std::move(action);
  SequenceAdd(seqId, callId, true);
}

}  // namespace engine
