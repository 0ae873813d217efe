/*
 * Factory functions that turn a request into an entry of the running TweenSystem and hand back its
 * id. Tweens of a transform are created by Start, alpha and colour tweens by StartOnPart; values,
 * delayed calls and sequences call Create themselves. The usual path is create, look the entry up
 * by id, write the destination into its fields, and wrap the id in a TweenHandle. Nothing is moved
 * here: apart from plain values, only the destination is stored. Creating goes through
 * TweenSystem::Get, which reports a missing engine, while cancelling and querying go through the
 * quiet Current.
 */
#include "engine/tweening/Tweens.h"

#include <algorithm>

#include "engine/core/ColorTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/TweenSystem.h"

namespace engine {
namespace {

// Names for log text only; some differ from the enumerator, such as "Rotate" for RotateBy. The
// return after the switch covers a number outside the enum.
const char* KindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Alpha:
      return "Alpha";
    case TweenKind::Move:
      return "Move";
    case TweenKind::MoveToward:
      return "MoveToward";
    case TweenKind::Spline:
      return "Spline";
    case TweenKind::MoveX:
      return "MoveX";
    case TweenKind::MoveY:
      return "MoveY";
    case TweenKind::RotateBy:
      return "Rotate";
    case TweenKind::RotateTo:
      return "RotateTo";
    case TweenKind::Scale:
      return "Scale";
    case TweenKind::Color:
      return "Color";
    case TweenKind::Value:
      return "Value";
    case TweenKind::Call:
      return "DelayedCall";
    case TweenKind::Sequence:
      return "Sequence";
  }
  return "Tween";
}

// A tween of an object's transform: without an object it only keeps time.
TweenSystem::Entry* Start(TweenKind kind, GameObject* go, float time, bool world, int32_t& id) {
  // Callers pass an uninitialised id and wrap it whatever happens, so it must be set before the
  // first return.
  id = 0;
  TweenSystem* sys = TweenSystem::Get();
  if (!sys) return nullptr;
  if (!go) Debug::LogWarning(std::string(KindName(kind)) + " tween without an object: only its timing runs");
  id = sys->Create(kind, go, time);
  // When the container is full, Create gives 0 and the pointer comes back null. Entries live in a
  // vector, so callers fill the entry at once and keep only the id.
  TweenSystem::Entry* e = sys->Find(id);
  if (e) e->world = world;
  return e;
}

// Spreads a vector over the three floats of an entry's from or to array.
void Set3(float* out, Vector3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// Creates an alpha or colour tween that reaches its target through a TargetHandle in the cold
// part. A null part is accepted: the cast gives null, no object is bound, and the entry still gets
// an id.
template <class Part>
TweenHandle StartOnPart(TweenKind kind, Part* part, float time, const float* to, int n) {
  TweenSystem* sys = TweenSystem::Get();
  if (!sys) return {};
  // Bound to the component's object when the part is one, and to the component itself.
  auto* comp = dynamic_cast<Component*>(part);
  // A part that is not a Component has no object to bind to, so its tween is created without an
  // owner and only the handle refers to the target.
  int32_t id = sys->Create(kind, comp ? comp->gameObject() : nullptr, time);
  if (auto* e = sys->Find(id)) {
    auto& cold = sys->ColdOf(*e);
    // The two handles have different types, so the choice must be made at compile time; the branch
    // for the other type would not compile.
    if constexpr (std::is_same_v<Part, IAlphaTarget>)
      cold.alpha = TargetHandle<IAlphaTarget>(part);
    else
      cold.color = TargetHandle<IColorTarget>(part);
    // The entry has room for three floats, so a colour's alpha goes to the cold part: {1, 0.5,
    // 0.25, 0.8} gives to = {1, 0.5, 0.25} and toA = 0.8. An alpha tween passes n = 1 and fills
    // to[0] alone.
    std::copy(to, to + std::min(n, 3), e->to);
    if (n == 4) cold.toA = to[3];
  }
  return TweenHandle(id);
}

}  // namespace

// Looks up the object's alpha target and passes it to the overload below. A null object also goes
// there, and is warned about there.
TweenHandle Tweens::Alpha(GameObject* go, float to, float time) {
  IAlphaTarget* target = go ? go->GetComponent<IAlphaTarget>() : nullptr;
  if (go && !target) {
    Debug::LogWarning("Alpha tween on \"" + go->name + "\", which has no alpha target: only its timing runs");
    int32_t id;
    // Still bound to the object, so CancelAll on that object finds this timing-only tween too. The
    // returned entry is ignored because there is no destination to store.
    Start(TweenKind::Alpha, go, time, false, id);
    return TweenHandle(id);
  }
  return Alpha(target, to, time);
}

TweenHandle Tweens::Alpha(IAlphaTarget* target, float to, float time) {
  if (!target) Debug::LogWarning("Alpha tween without an alpha target: only its timing runs");
  return StartOnPart(TweenKind::Alpha, target, time, &to, 1);
}

// Same paths as Alpha: a missing colour target gives a tween bound to the object that only keeps
// time.
TweenHandle Tweens::ColorTo(GameObject* go, Color to, float time) {
  IColorTarget* target = go ? go->GetComponent<IColorTarget>() : nullptr;
  if (go && !target) {
    Debug::LogWarning("Colour tween on \"" + go->name +
                      "\", which has no colour target: only its timing runs");
    int32_t id;
    Start(TweenKind::Color, go, time, false, id);
    return TweenHandle(id);
  }
  return ColorTo(target, to, time);
}

TweenHandle Tweens::ColorTo(IColorTarget* target, Color to, float time) {
  if (!target) Debug::LogWarning("Colour tween without a colour target: only its timing runs");
  // The order matters: StartOnPart takes the fourth number as the alpha.
  const float c[4] = {to.r, to.g, to.b, to.a};
  return StartOnPart(TweenKind::Color, target, time, c, 4);
}

// Differs from MoveLocal only in the world flag, which selects the space the destination is in.
TweenHandle Tweens::Move(GameObject* go, Vector3 to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::Move, go, time, true, id)) Set3(e->to, to);
  return TweenHandle(id);
}

TweenHandle Tweens::MoveLocal(GameObject* go, Vector3 to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::Move, go, time, false, id)) Set3(e->to, to);
  return TweenHandle(id);
}

TweenHandle Tweens::MoveToward(GameObject* go, Transform* target, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::MoveToward, go, time, true, id)) {
    if (!target) {
      Debug::LogWarning("Move toward no target: the object stays where it is");
    } else {
      // Get cannot be null here, since Start has just returned an entry from it. The target is
      // kept by id and not by pointer, because it may be destroyed while the tween runs.
      TweenSystem::Get()->ColdOf(*e).towardId = target->id();
    }
  }
  return TweenHandle(id);
}

// The points are moved into a spline owned by the entry's cold part; without an entry they are
// simply dropped.
TweenHandle Tweens::MoveSpline(GameObject* go, std::vector<Vector3> points, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::Spline, go, time, true, id))
    TweenSystem::Get()->ColdOf(*e).spline = std::make_unique<CatmullRomSpline>(std::move(points));
  return TweenHandle(id);
}

TweenHandle Tweens::MoveSplineLocal(GameObject* go, std::vector<Vector3> points, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::Spline, go, time, false, id))
    TweenSystem::Get()->ColdOf(*e).spline = std::make_unique<CatmullRomSpline>(std::move(points));
  return TweenHandle(id);
}

// Single-coordinate tweens keep their one number in to[0], whichever axis it is for.
TweenHandle Tweens::MoveX(GameObject* go, float to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::MoveX, go, time, true, id)) e->to[0] = to;
  return TweenHandle(id);
}

TweenHandle Tweens::MoveY(GameObject* go, float to, float time) {
  int32_t id;
  // The y destination is in to[0] as well, not in to[1]; the kind tells the axis.
  if (auto* e = Start(TweenKind::MoveY, go, time, true, id)) e->to[0] = to;
  return TweenHandle(id);
}

TweenHandle Tweens::MoveLocalX(GameObject* go, float to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::MoveX, go, time, false, id)) e->to[0] = to;
  return TweenHandle(id);
}

TweenHandle Tweens::MoveLocalY(GameObject* go, float to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::MoveY, go, time, false, id)) e->to[0] = to;
  return TweenHandle(id);
}

// Both rotations keep their angle in to[1], unlike the moves along one axis. Here it is an amount
// to turn by, so 90 from a start of 30 ends at 120.
TweenHandle Tweens::RotateAroundZ(GameObject* go, float degrees, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::RotateBy, go, time, false, id)) e->to[1] = degrees;
  return TweenHandle(id);
}

TweenHandle Tweens::RotateZTo(GameObject* go, float angle, float time) {
  int32_t id;
  // Here to[1] is the final angle itself; the kind alone tells it from the relative amount.
  if (auto* e = Start(TweenKind::RotateTo, go, time, false, id)) e->to[1] = angle;
  return TweenHandle(id);
}

TweenHandle Tweens::Scale(GameObject* go, Vector3 to, float time) {
  int32_t id;
  if (auto* e = Start(TweenKind::Scale, go, time, false, id)) Set3(e->to, to);
  return TweenHandle(id);
}

// The one tween whose start value is given by the caller, so from[0] is filled here. A null owner
// is normal and brings no warning.
TweenHandle Tweens::Value(GameObject* owner, float from, float to, float time) {
  TweenSystem* sys = TweenSystem::Get();
  if (!sys) return {};
  int32_t id = sys->Create(TweenKind::Value, owner, time);
  if (auto* e = sys->Find(id)) {
    e->from[0] = from;
    e->to[0] = to;
  }
  return TweenHandle(id);
}

// A tween of zero duration whose wait is entirely its delay: with a delay of 2, the two seconds
// pass before the empty pass completes and runs the action.
TweenHandle Tweens::DelayedCall(GameObject* owner, float delay, std::function<void()> action) {
  TweenSystem* sys = TweenSystem::Get();
  if (!sys) return {};
  int32_t id = sys->Create(TweenKind::Call, owner, 0);
  TweenHandle h(id);
  h.SetDelay(delay).SetOnComplete(std::move(action));
  return h;
}

// With no owner, no object's end and no CancelAll stops this call; the returned handle's id is the
// way to cancel it.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> action) {
  return DelayedCall(nullptr, delay, std::move(action));
}

// Made with zero duration and no steps; the returned TweenSequence carries the id to which steps
// are added.
TweenSequence Tweens::Sequence(GameObject* owner) {
  TweenSystem* sys = TweenSystem::Get();
  if (!sys) return {};
  return TweenSequence(sys->Create(TweenKind::Sequence, owner, 0));
}

// Does nothing when no engine runs, so it can be called during teardown without logging an error.
void Tweens::Cancel(int32_t id) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->Cancel(id);
}

void Tweens::CancelAll(GameObject* go) {
  // Tweens without an owner are created with a null object, so null must not be taken as a request
  // to cancel them.
  if (!go) return;
  if (TweenSystem* sys = TweenSystem::Current()) sys->CancelBoundTo(go);
}

// False for an ended tween, and also when no engine runs.
bool Tweens::IsTweening(int32_t id) {
  TweenSystem* sys = TweenSystem::Current();
  return sys && sys->IsLive(id);
}

int Tweens::Count() {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->liveCount() : 0;
}

}  // namespace engine
