/*
 * Builds filled-in tween settings and attaches components for the home's scenes. Scale, Slide,
 * Turn and Fade each return a new shared settings object, which the header's Add template can hand
 * to the matching component. AddPath and Group work on a game object directly and return the
 * component they added, so the caller can finish setting it up.
 */
#include "home/hub/SceneTweens.h"

namespace game {

std::shared_ptr<ScaleTweenSettings> SceneTweens::Scale(float x, float y, float seconds, TweenEaseType ease,
                                                       bool andBack, float delay) {
  auto s = std::make_shared<ScaleTweenSettings>();
  s->MaxScaleX = x;
  s->MaxScaleY = y;
  s->ScaleDuration = seconds;
  s->ScaleDelay = delay;
  s->LTTypeScale = ease;
  s->LoopType = andBack ? pingPong : once;
  // A ping-pong tween counts each direction as one pass, so going out and coming back takes 2.
  s->ScaleLoopCount = andBack ? 2 : 1;
  return s;
}

// Unlike Scale, andBack sets only the loop type here and the pass count stays with the caller, so
// one trip out and back needs loops = 2. The move is relative to where the object stands.
std::shared_ptr<XYTranslateTweenSettings> SceneTweens::Slide(Tweenums::XYDirection direction, float by,
                                                             float seconds, TweenEaseType ease, int loops,
                                                             bool andBack) {
  auto s = std::make_shared<XYTranslateTweenSettings>();
  s->XYDirection = direction;
  s->XYTranslateAnimType = Tweenums::By;
  s->XYTranslateMagnitude = by;
  s->XYTranslateDuration = seconds;
  s->LTTXYTranslate = ease;
  s->XYTranslateLoopCount = loops;
  s->LTLTXYTranslate = andBack ? pingPong : once;
  return s;
}

std::shared_ptr<RotateTweenSettings> SceneTweens::Turn(float degrees, float seconds, TweenEaseType ease) {
  auto s = std::make_shared<RotateTweenSettings>();
  s->AnimType = Tweenums::By;
  s->ZAngle = degrees;
  s->Duration = seconds;
  s->EaseType = ease;
  // The return is built in: two ping-pong passes turn by the angle and then back.
  s->LoopType = pingPong;
  s->LoopCount = 2;
  return s;
}

std::shared_ptr<AlphaTweenSettings> SceneTweens::Fade(float to, float seconds) {
  auto s = std::make_shared<AlphaTweenSettings>();
  s->MaxAlpha = to;
  s->AlphaDuration = seconds;
  s->AlphaLoopCount = 1;
  return s;
}

// Sets the timing and spline mode but no points, so those have to come from elsewhere before the
// tween can follow a path.
TranslateTween* SceneTweens::AddPath(engine::GameObject* object, const char* name, float seconds,
                                     TweenEaseType ease) {
  auto* tween = object->AddComponent<TranslateTween>();
  tween->TweenName = name;
  tween->go = object;
  TranslateSettings s;
  s.moveUsingSpline = true;
  s.localMove = false;
  s.translateDuration = seconds;
  s.leanTweenEase = ease;
  s.leanTweenLoop = once;
  s.translateLoopCount = 1;
  tween->SetSettings(s);
  return tween;
}

engine::CanvasGroup* SceneTweens::Group(engine::GameObject* object, float alpha) {
  auto* group = object->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  group->blocksRaycasts = false;
  return group;
}

}  // namespace game
