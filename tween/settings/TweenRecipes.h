#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTween.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

// One-pass tween settings and components for scenes built in code: each Add puts a tween
// component on `on` that moves `target`, so an object can carry the tweens of its parts.
struct TweenRecipes {
  static std::shared_ptr<ScaleTweenSettings> ScaleTo(float scale, float seconds, TweenEaseType ease,
                                                     float delay = 0);
  static std::shared_ptr<RotateTweenSettings> RotateBy(float degrees, float seconds, TweenEaseType ease);
  static std::shared_ptr<AlphaTweenSettings> FadeTo(float alpha, float seconds, float delay = 0);
  static std::shared_ptr<XYTranslateTweenSettings> Rise(float distance, float seconds, TweenEaseType ease);
  // A flight along the spline of a fly-target container, in world space.
  static TranslateSettings WorldPath(float seconds, TweenEaseType ease);

  static ScaleTweenSO* AddScale(engine::GameObject* on, engine::GameObject* target,
                                std::shared_ptr<ScaleTweenSettings> settings, const char* name);
  static RotateTweenSO* AddRotate(engine::GameObject* on, engine::GameObject* target,
                                  std::shared_ptr<RotateTweenSettings> settings, const char* name);
  static AlphaTween* AddFade(engine::GameObject* on, engine::GameObject* target,
                             std::shared_ptr<AlphaTweenSettings> settings, const char* name);
  static XYTranslateTween* AddRise(engine::GameObject* on, engine::GameObject* target,
                                   std::shared_ptr<XYTranslateTweenSettings> settings, const char* name);
  static TranslateTween* AddPath(engine::GameObject* on, engine::GameObject* target,
                                 const TranslateSettings& settings, const char* name);
};

}  // namespace game
