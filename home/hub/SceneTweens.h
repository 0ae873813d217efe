#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTween.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// The tween settings and components that the home's scenes are built with, one line each.
class SceneTweens {
 public:
  // A scale to (x, y); with andBack it returns to where it started.
  static std::shared_ptr<ScaleTweenSettings> Scale(float x, float y, float seconds, TweenEaseType ease,
                                                   bool andBack, float delay = 0);
  // A move by an amount along one direction, loops passes (-1: for ever), there and back with andBack.
  static std::shared_ptr<XYTranslateTweenSettings> Slide(Tweenums::XYDirection direction, float by,
                                                         float seconds, TweenEaseType ease, int loops = 1,
                                                         bool andBack = false);
  // A turn by degrees and back.
  static std::shared_ptr<RotateTweenSettings> Turn(float degrees, float seconds, TweenEaseType ease);
  static std::shared_ptr<AlphaTweenSettings> Fade(float to, float seconds);

  // A tween component on the object, tweening the object itself, after the ones it has.
  template <class T, class S>
  static T* Add(engine::GameObject* object, const char* name, std::shared_ptr<S> settings) {
    T* tween = object->AddComponent<T>();
    tween->TweenName = name;
    tween->go = object;
    if constexpr (std::is_same_v<T, ScaleTweenSO>) tween->scaleTweenSettings = std::move(settings);
    if constexpr (std::is_same_v<T, XYTranslateTween>) tween->xYTranslateSettings = std::move(settings);
    if constexpr (std::is_same_v<T, RotateTweenSO>) tween->rotateTweenSettings = std::move(settings);
    if constexpr (std::is_same_v<T, AlphaTween>) tween->alphaTweenSettings = std::move(settings);
    if constexpr (std::is_same_v<T, TranslateToTween>) tween->translateToTweenSettings = std::move(settings);
    return tween;
  }
  // A move along the points under a container, in world space, once.
  static TranslateTween* AddPath(engine::GameObject* object, const char* name, float seconds,
                                 TweenEaseType ease);
  // A canvas group at that alpha that lets taps through.
  static engine::CanvasGroup* Group(engine::GameObject* object, float alpha);
};

}  // namespace game
