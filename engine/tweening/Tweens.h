#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tweening/AnimationCurve.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/TweenHandle.h"
#include "engine/tweening/TweenSequence.h"

namespace engine {

class GameObject;
class Transform;
class IAlphaTarget;
class IColorTarget;

// The value-tween layer. Every tween is bound to an object and dies with it, silently. A tween made
// during a frame first moves on the next frame; it reads its start values when its delay is over.
// A new tween is linear, plays once (count 0) and runs on game time. Bad input is logged and the
// tween runs its timing and callbacks without writing anything.
class Tweens {
 public:
  // The alpha of the object's IAlphaTarget (or of the given one), from its current alpha.
  static TweenHandle Alpha(GameObject* go, float to, float time);
  static TweenHandle Alpha(IAlphaTarget* target, float to, float time);
  // The world or local position to a point, from where the object is.
  static TweenHandle Move(GameObject* go, Vector3 to, float time);
  static TweenHandle MoveLocal(GameObject* go, Vector3 to, float time);
  // The world position toward a transform, following where it is at every update.
  static TweenHandle MoveToward(GameObject* go, Transform* target, float time);
  // Along a Catmull-Rom path through the points at constant speed (see CatmullRomSpline).
  static TweenHandle MoveSpline(GameObject* go, std::vector<Vector3> points, float time);
  static TweenHandle MoveSplineLocal(GameObject* go, std::vector<Vector3> points, float time);
  // One coordinate alone; the others keep whatever they hold at each update.
  static TweenHandle MoveX(GameObject* go, float to, float time);
  static TweenHandle MoveY(GameObject* go, float to, float time);
  static TweenHandle MoveLocalX(GameObject* go, float to, float time);
  static TweenHandle MoveLocalY(GameObject* go, float to, float time);
  // The local z angle, by a number of degrees counted from the angle at the start.
  static TweenHandle RotateAroundZ(GameObject* go, float degrees, float time);
  // The local z angle to an absolute angle, turning the shorter way.
  static TweenHandle RotateZTo(GameObject* go, float angle, float time);
  static TweenHandle Scale(GameObject* go, Vector3 to, float time);
  // The colour of the object's IColorTarget (or of the given one).
  static TweenHandle ColorTo(GameObject* go, Color to, float time);
  static TweenHandle ColorTo(IColorTarget* target, Color to, float time);
  // A plain value; read it with SetOnUpdate. Bound to owner when one is given.
  static TweenHandle Value(GameObject* owner, float from, float to, float time);
  // The action after delay seconds; cancel it by id.
  static TweenHandle DelayedCall(GameObject* owner, float delay, std::function<void()> action);
  static TweenHandle DelayedCall(float delay, std::function<void()> action);
  // An empty sequence; its completion steps die with owner when one is given.
  static TweenSequence Sequence(GameObject* owner = nullptr);

  // Stops a tween, delayed call or sequence where it stands; no complete callback. A stale id
  // touches nothing.
  static void Cancel(int32_t id);
  // Cancels every tween, delayed call and sequence bound to the object, as Cancel does.
  static void CancelAll(GameObject* go);
  static bool IsTweening(int32_t id);
  // Tweens, delayed calls and sequences alive now.
  static int Count();
};

}  // namespace engine
