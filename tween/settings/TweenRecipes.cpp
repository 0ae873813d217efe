/*
 * Builds settings for tweens that run once, and attaches components that use them. The first group
 * of functions overrides the looping defaults of a new settings object and returns it; the Add
 * functions create the component, point it at its target and hand the settings over. Nothing here
 * starts a tween: the caller gets the component back and decides when to play it.
 */
#include "tween/settings/TweenRecipes.h"

namespace game {

namespace {

// The component lives on one object and tweens another, and neither pointer is checked here: on is
// dereferenced at once, so it must not be null.
template <class T>
T* AddTween(engine::GameObject* on, engine::GameObject* target, const char* name) {
  auto* tween = on->AddComponent<T>();
  // Assigned after AddComponent because TweenBase::Init points go at the component's own object;
  // an Init that ran later than this line would undo the target.
  tween->go = target;
  tween->TweenName = name;
  return tween;
}

}  // namespace

// One pass everywhere: clamp with a count of 1 (a count of 0 or -1 would loop on).
std::shared_ptr<ScaleTweenSettings> TweenRecipes::ScaleTo(float scale, float seconds, TweenEaseType ease,
                                                          float delay) {
  auto s = std::make_shared<ScaleTweenSettings>();
  // One factor serves both axes, so the element keeps its proportions. UseMinScale stays false.
  s->MaxScaleX = s->MaxScaleY = scale;
  s->ScaleDuration = seconds;
  s->ScaleDelay = delay;
  s->ScaleLoopCount = 1;
  s->LoopType = clamp;
  s->LTTypeScale = ease;
  return s;
}

std::shared_ptr<RotateTweenSettings> TweenRecipes::RotateBy(float degrees, float seconds,
                                                            TweenEaseType ease) {
  auto s = std::make_shared<RotateTweenSettings>();
  // The default is To. By marks ZAngle as a turn relative to the present angle, so 90 means a
  // quarter turn further.
  s->AnimType = Tweenums::By;
  s->ZAngle = degrees;
  s->Duration = seconds;
  s->LoopCount = 1;
  s->LoopType = clamp;
  s->EaseType = ease;
  return s;
}

std::shared_ptr<AlphaTweenSettings> TweenRecipes::FadeTo(float alpha, float seconds, float delay) {
  auto s = std::make_shared<AlphaTweenSettings>();
  s->MaxAlpha = alpha;
  s->AlphaDuration = seconds;
  s->AlphaDelay = delay;
  // These settings have no loop mode field, so the count alone asks for a single pass; the ease
  // stays linear.
  s->AlphaLoopCount = 1;
  return s;
}

std::shared_ptr<XYTranslateTweenSettings> TweenRecipes::Rise(float distance, float seconds,
                                                             TweenEaseType ease) {
  auto s = std::make_shared<XYTranslateTweenSettings>();
  s->XYDirection = Tweenums::Up;
  s->XYTranslateMagnitude = distance;
  s->XYTranslateDuration = seconds;
  s->XYTranslateLoopCount = 1;
  s->LTLTXYTranslate = clamp;
  s->LTTXYTranslate = ease;
  return s;
}

TranslateSettings TweenRecipes::WorldPath(float seconds, TweenEaseType ease) {
  // Returned by value, unlike the shared assets above, because each component holds its own
  // record. The defaults are local movement without a spline and a count of -1, so those are
  // replaced here.
  TranslateSettings s;
  s.localMove = false;
  s.moveUsingSpline = true;
  s.translateDuration = seconds;
  s.translateLoopCount = 1;
  s.leanTweenLoop = clamp;
  s.leanTweenEase = ease;
  return s;
}

ScaleTweenSO* TweenRecipes::AddScale(engine::GameObject* on, engine::GameObject* target,
                                     std::shared_ptr<ScaleTweenSettings> settings, const char* name) {
  auto* tween = AddTween<ScaleTweenSO>(on, target, name);
  // The parameter is the caller's own copy of the pointer, so moving it is harmless to the caller.
  // One settings object passed to several AddScale calls stays a single object, and a later change
  // shows in all those components.
  tween->scaleTweenSettings = std::move(settings);
  return tween;
}

RotateTweenSO* TweenRecipes::AddRotate(engine::GameObject* on, engine::GameObject* target,
                                       std::shared_ptr<RotateTweenSettings> settings, const char* name) {
  auto* tween = AddTween<RotateTweenSO>(on, target, name);
  tween->rotateTweenSettings = std::move(settings);
  return tween;
}

AlphaTween* TweenRecipes::AddFade(engine::GameObject* on, engine::GameObject* target,
                                  std::shared_ptr<AlphaTweenSettings> settings, const char* name) {
  auto* tween = AddTween<AlphaTween>(on, target, name);
  tween->alphaTweenSettings = std::move(settings);
  return tween;
}

XYTranslateTween* TweenRecipes::AddRise(engine::GameObject* on, engine::GameObject* target,
                                        std::shared_ptr<XYTranslateTweenSettings> settings,
                                        const char* name) {
  auto* tween = AddTween<XYTranslateTween>(on, target, name);
  tween->xYTranslateSettings = std::move(settings);
  return tween;
}

TranslateTween* TweenRecipes::AddPath(engine::GameObject* on, engine::GameObject* target,
                                      const TranslateSettings& settings, const char* name) {
  auto* tween = AddTween<TranslateTween>(on, target, name);
  tween->SetSettings(settings);
  return tween;
}

}  // namespace game
