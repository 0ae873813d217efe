#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// What TranslateTween and TranslateTweenSO share: they differ only in where their settings live.
class TranslateTweenBase : public TweenBase {
 public:
  engine::Ref<engine::GameObject> splineTargets;
  engine::TweenHandle translateTween;
  int32_t translateTweenId = 0;
  engine::Vector3 moveToPos{};
  engine::Vector3 moveFromPos{};
  std::vector<engine::Vector3> targets;
  engine::UIEvent<> onCompleteEvent;
  engine::UIEvent<> onStartEvent;

  Tweenums::TweenType TweenType() const override { return Tweenums::Translate; }
  using TweenBase::Play;
  void Play() override;
  // Cancels, then restores what was captured or set (with reset and go alive), played or not.
  void Stop(bool reset) override;
  void StopTranslate(bool reset);
  void ResetObjectPosition();
  void InitBody();
  void SetSplineTargets(engine::GameObject* container);
  void SetNewSplineTarget(engine::GameObject* container);

  engine::TweenHandle TranslateLocal();
  engine::TweenHandle TranslateWorld();
  engine::TweenHandle TranslateLocalSpline();
  engine::TweenHandle TranslateWorldSpline();

  // Routines for the caller to start on a component of its own: each waits for the end of the
  // frame, moves points of the container's active transform list (the container is index 0),
  // then calls InitBody().
  engine::Routine SetFirstSplineTargetPosition(engine::Vector3 position);
  engine::Routine SetLastTwoSplineTargetPositions(engine::Vector3 position);
  engine::Routine SetSplineTargetPositionAtIndex(engine::Vector3 position, int index);
  engine::Routine SetSplineTargetLocalPositionAtIndex(engine::Vector3 offset, int index);

  engine::GameObject* GetTranslateTargetGOByIndex(int index) const;
  engine::Vector3 GetTranslateTargetPositionByIndex(int index) const;
  float GetDuration() const;

 protected:
  virtual const TranslateSettings* Settings() const = 0;
  virtual const char* KindName() const = 0;
  void Init() override;
  void Disable() override { StopTranslate(false); }

 private:
  engine::TweenHandle Straight(bool local);
  engine::TweenHandle Spline(bool local);
  void Finish(engine::TweenHandle& h, const TranslateSettings& s);
  std::vector<engine::Transform*> TransformList() const;
  engine::Transform* AtIndex(int index);
};

}  // namespace game
