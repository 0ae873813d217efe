#pragma once
#include <memory>

#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Slides go along its local x or y axis by a magnitude, in one of four directions.
class XYTranslateTween : public TweenBase {
 public:
  std::shared_ptr<XYTranslateTweenSettings> xYTranslateSettings;
  engine::UIEvent<> onCompleteEvent;
  engine::UIEvent<> onStartEvent;
  engine::TweenHandle xYTranslateTween;
  int32_t xYTranslateTweenID = 0;

  Tweenums::TweenType TweenType() const override { return Tweenums::XYTranslate; }
  using TweenBase::Play;
  void Play() override;
  void Stop(bool reset) override { StopXYTranslate(reset); }
  engine::TweenHandle TranslateX(bool negative);
  engine::TweenHandle TranslateY(bool negative);
  void StopXYTranslate(bool reset);
  void ResetXYTranslateEvent();
  float GetMagnitude() const;
  // Writes into the shared asset: every user of it sees the new magnitude.
  void SetMagnitude(float magnitude);

 protected:
  void Init() override;
  void Disable() override { StopXYTranslate(true); }

 private:
  engine::TweenHandle Translate(bool onX, bool negative);
};

}  // namespace game
