/*
 * Plain data records with defaults and no behaviour of their own: each one groups a start flag,
 * timings, loop count, eases and curves for one effect. A curve sits beside a bool that says
 * whether it replaces the named ease. TweenEaseType numbers eases and loop modes in one list, so
 * the type of a field does not tell which kind it expects; its default does. A change made through
 * one holder of a shared asset reaches its other holders too.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/tweening/AnimationCurve.h"
#include "engine/ui/Sprite.h"
#include "tween/settings/Tweenums.h"

// The settings assets of the attention effects (bounce, shine sweep, pulse, sparkle); several
// components may share one. Defaults are those of a new asset; fields marked "not read" are
// kept for the content's sake.
namespace game {

// The up and down halves have separate switches, delays, durations, distances and curves, and
// nothing ties them together: raising TranslateUpY to 25 leaves TranslateDownY at 10.
struct BounceTweenSettings {
  bool PlayOnAwake = false;
  float BounceDelay = 0;         // not read
  int32_t BounceLoopCount = -1;  // not read
  bool DoTranslateUp = true;
  float TranslateUpDuration = 0.2f;
  float TranslateUpDelay = 0;
  float TranslateUpY = 10;
  Tweenums::AnimationType TranslateUpAnimType = Tweenums::To;  // not read
  TweenEaseType LTTTranslateUp = linear;
  engine::AnimationCurve TranslateUpCurve;
  bool UseTranslateUpAnimationCurve = false;
  bool DoTranslateDown = true;
  float TranslateDownDelay = 0;
  float TranslateDownDuration = 0.2f;
  float TranslateDownY = 10;
  Tweenums::AnimationType TranslateDownAnimType = Tweenums::To;  // not read
  TweenEaseType LTTTranslateDown = linear;
  engine::AnimationCurve TranslateDownCurve;
  bool UseTranslateDownAnimationCurve = false;
};

struct PolishTweenSettings {
  bool PlayOnAwake = false;
  std::shared_ptr<engine::Sprite> PolishSprite;
  int32_t PolishLoopCount = -1;
  float PolishDelay = 0;
  float PolishDuration = 0.5f;
  // A loop mode (36), whereas LTTTranslate below holds an ease (1). The compiler accepts either
  // value in either field, so a swap goes unnoticed.
  TweenEaseType LTLTPolish = clamp;
  bool DoTranslate = true;  // not read
  float TranslateX = 10;
  TweenEaseType LTTTranslate = linear;
  engine::AnimationCurve TranslateCurve;
  bool UseTranslateAnimationCurve = false;
  Tweenums::AnimationType TranslateAnimType = Tweenums::To;  // not read
};

struct PulseTweenSettings {
  bool PlayOnAwake = false;
  bool useAnimationCurve = false;
  TweenEaseType LTTPulse = linear;
  TweenEaseType LTLTPulse = clamp;
  engine::AnimationCurve PulseCurve;
  float PulseDelay = 0;
  float PulseDuration = 0.2f;
  int32_t PulseLoopCount = -1;
  float PulseScaleX = 1.2f, PulseScaleY = 1.2f;
  Tweenums::AnimationType animType = Tweenums::To;
};

struct SparkleTweenSettings {
  bool PlayOnAwake = false;
  bool UseCustomSprites = false;
  std::shared_ptr<engine::Sprite> SparkleSprite;
  float SparkleDelay = 0;
  int32_t SparkleLoopCount = -1;
  bool DoRotate = true;
  float RotateDuration = 0.2f;
  float RotateZ = 360;
  Tweenums::AnimationType RotateAnimType = Tweenums::To;
  TweenEaseType LTTypeRotate = linear;
  engine::AnimationCurve RotateCurve;
  bool UseRotateAnimationCurve = false;
  bool DoScale = true;
  // Starts at 0, unlike RotateDuration with its 0.2, so a new asset has no scaling time until one
  // is set.
  float ScaleDuration = 0;
  float MinScaleX = 0, MinScaleY = 0;
  float MaxScaleX = 0.2f, MaxScaleY = 0.2f;
  TweenEaseType LTLoopTypeScale = pingPong;
  Tweenums::AnimationType ScaleAnimType = Tweenums::To;
  TweenEaseType LTTypeScale = linear;
  engine::AnimationCurve ScaleCurve;
  bool UseScaleAnimationCurve = false;
};

}  // namespace game
