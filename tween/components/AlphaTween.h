/*
 * Declares a fade component whose Play and Stop overrides forward to Alpha and StopAlpha, with the
 * last started tween kept as a handle and id.
 */
#pragma once
#include <memory>

#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Fades the group alpha of go.
class AlphaTween : public TweenBase {
 public:
  // Init tolerates null here and then neither sets a minimum nor plays.
  std::shared_ptr<AlphaTweenSettings> alphaTweenSettings;
  engine::UIEvent<> onStartEvent;
  engine::UIEvent<> onCompleteEvent;
  engine::TweenHandle alphaTween;
  int32_t alphaTweenID = 0;

  Tweenums::TweenType TweenType() const override { return Tweenums::Alpha; }
  using TweenBase::Play;
  void Play() override;
  void Stop(bool reset) override;
  engine::TweenHandle Alpha();
  void StopAlpha(bool reset);
  void SetMaxAlphaFromSettings();

 protected:
  void Init() override;
  void Disable() override { StopAlpha(true); }

 private:
  void SetGroupAlpha(float alpha);
};

}  // namespace game
