/*
 * Defaults and storage for the basic tweens: alpha, rotate, scale, shake and the translations. The
 * records carry almost no logic; components read them when they play, and TweenRecipes fills some
 * of them in code. Similar records differ in their defaults, so one cannot stand in for another
 * unnoticed. TweenEaseType covers both eases and loop modes, and the default of a field shows
 * which kind belongs there.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tweening/AnimationCurve.h"
#include "engine/ui/Sprite.h"
#include "tween/settings/Tweenums.h"

// The tween settings: assets (shared by every component that holds the same pointer) and the
// records that a component owns. Defaults are those of a new asset or record.
namespace game {

struct AlphaTweenSettings {
  bool PlayOnAwake = false;
  float AlphaDelay = 0;
  // -1 goes on looping; TweenRecipes::FadeTo sets 1 for a single fade.
  int32_t AlphaLoopCount = -1;
  bool UseMinAlpha = false;
  float AlphaDuration = 0.2f;
  float MinAlpha = 0;
  float MaxAlpha = 1;
  Tweenums::AnimationType AlphaAnimType = Tweenums::To;
  TweenEaseType LTTAlpha = linear;
  engine::AnimationCurve AlphaCurve;
  bool UseAlphaAnimationCurve = false;
};

// Starts with one pass and an angle of 0, so a new asset turns nothing until ZAngle is set;
// RotateSettings below starts with a full turn of 360 and a count of -1.
struct RotateTweenSettings {
  bool PlayOnAwake = false;
  float Delay = 0;
  float Duration = 0.2f;
  int32_t LoopCount = 1;
  Tweenums::AnimationType AnimType = Tweenums::To;
  bool UseCustomInitialAngle = false;
  float CustomInitialAngle = 0;
  float ZAngle = 0;
  float Overshoot = 0;
  TweenEaseType EaseType = linear;
  // notUsed is 0 and means that no loop mode was chosen, which differs from clamp (36). The
  // recipes set clamp explicitly.
  TweenEaseType LoopType = notUsed;
  engine::AnimationCurve Curve;
  bool UseCurve = false;
};

struct RotateSettings {
  bool PlayOnAwake = false;
  bool UseCustomSprites = false;
  std::shared_ptr<engine::Sprite> RotateSprite;
  float RotateDelay = 0;
  int32_t RotateLoopCount = -1;
  bool DoRotate = true;
  float RotateDuration = 0.2f;
  float RotateZ = 360;
  Tweenums::AnimationType RotateAnimType = Tweenums::To;
  TweenEaseType LTTypeRotate = linear;
  engine::AnimationCurve RotateCurve;
  bool UseRotateAnimationCurve = false;
};

struct ScaleTweenSettings {
  bool PlayOnAwake = false;
  float ScaleDelay = 0;
  int32_t ScaleLoopCount = -1;
  bool UseMinScale = false;
  float ScaleDuration = 0;
  float MinScaleX = 0, MinScaleY = 0;
  // Scale factors for x and y: 1.3 is 30 percent above a normal scale of 1. The same fields in
  // ScaleSettings start at 0.2, a fifth of it.
  float MaxScaleX = 1.3f, MaxScaleY = 1.3f;
  Tweenums::AnimationType ScaleAnimType = Tweenums::To;
  TweenEaseType LTTypeScale = linear;
  TweenEaseType LoopType = notUsed;
  engine::AnimationCurve ScaleCurve;
  bool UseScaleAnimationCurve = false;
};

struct ScaleSettings {
  bool PlayOnAwake = false;
  bool UseCustomSprites = false;
  std::shared_ptr<engine::Sprite> ScaleSprite;
  float ScaleDelay = 0;
  int32_t ScaleLoopCount = -1;
  bool DoScale = true;
  float ScaleDuration = 0;
  float MinScaleX = 0, MinScaleY = 0;
  float MaxScaleX = 0.2f, MaxScaleY = 0.2f;
  // Starts as ping-pong, where ScaleTweenSettings leaves its loop mode at notUsed.
  TweenEaseType LTLoopTypeScale = pingPong;
  Tweenums::AnimationType ScaleAnimType = Tweenums::To;
  TweenEaseType LTTypeScale = linear;
  engine::AnimationCurve ScaleCurve;
  bool UseScaleAnimationCurve = false;
};

struct ShakeTweenSettings {
  bool PlayOnAwake = false;
  int32_t ShakeLoopCount = -1;
  float ShakeDelay = 0.5f;
  float ShakeDuration = 0.5f;
  float ShakeZRotation = 20;
  TweenEaseType LTTShake = easeShake;
  engine::AnimationCurve ShakeCurve;
  // The only curve switch in these records that starts true, so LTTShake has no effect through
  // TweenBase::ApplyEase until this is turned off.
  bool UseShakeAnimationCurve = true;
  Tweenums::AnimationType ShakeAnimationType = Tweenums::To;
};

// The destination can come from a Transform or from a stored vector, and the start can be given as
// well. Start and end each have their own position type, so one may be local while the other is in
// world space.
struct TranslateToTweenSettings {
  bool PlayOnAwake = false;
  float Delay = 0;
  float Duration = 0.2f;
  int32_t LoopCount = 1;
  // A reference that does not own the transform, so the target can be destroyed while these
  // settings live on; check it before use.
  engine::Ref<engine::Transform> Target;
  Tweenums::PositionType StartVectorPositionType = Tweenums::Local;
  Tweenums::PositionType EndVectorPositionType = Tweenums::Local;
  bool UseStartVector = false;
  bool UseEndVector = false;
  engine::Vector2 StartVector{};
  engine::Vector2 EndVector{};
  float Overshoot = 0;
  TweenEaseType EaseType = linear;
  TweenEaseType LoopType = notUsed;
  engine::AnimationCurve Curve;
  bool UseCurve = false;

  void SetTarget(engine::Transform* newTarget) { Target = newTarget; }
  // Drops z and changes only EndVector: UseEndVector and Target stay as they were, so a caller
  // switching from a transform to a point has to set those too.
  void SetTargetVector(engine::Vector3 target) { EndVector = {target.x, target.y}; }
  void RemoveTarget() { Target.reset(); }
};

struct TranslateSettings {
  bool playOnAwake = false;
  int32_t translateLoopCount = -1;
  bool localMove = true;
  float translateDelay = 0;
  float translateDuration = 0.5f;
  TweenEaseType leanTweenLoop = clamp;
  TweenEaseType leanTweenEase = linear;
  bool moveUsingSpline = false;
  bool orientToPath2d = false;
  // The z axis, which points out of the x-y plane, so a turn around it stays flat on the screen.
  engine::Vector3 orientAxis{0, 0, 1};
  // Each axis has its own switch, start switch and pair of positions, so x can move while y stays
  // put.
  bool moveX = true;
  bool startX = false;
  float xStartPos = 0, xEndPos = 0;
  bool moveY = true;
  bool startY = false;
  float yStartPos = 0, yEndPos = 0;
  engine::AnimationCurve translateCurve;
  bool useTranslateAnimationCurve = false;
  Tweenums::AnimationType translateAnimType = Tweenums::To;
};

// The asset form of the same fields.
struct TranslateTweenSettings : TranslateSettings {};

struct XYTranslateTweenSettings {
  bool PlayOnAwake = false;
  float XYTranslateDelay = 0;
  int32_t XYTranslateLoopCount = -1;
  Tweenums::XYDirection XYDirection = Tweenums::Up;
  float XYTranslateDuration = 0.2f;
  float XYTranslateMagnitude = 20;
  // The one record here that starts as By: direction and magnitude describe an offset, not a place
  // to reach.
  Tweenums::AnimationType XYTranslateAnimType = Tweenums::By;
  TweenEaseType LTTXYTranslate = linear;
  TweenEaseType LTLTXYTranslate = notUsed;
  engine::AnimationCurve XYTranslateCurve;
  bool UseXYTranslateAnimationCurve = false;
};

}  // namespace game
