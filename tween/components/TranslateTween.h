#pragma once
#include "tween/components/TranslateTweenBase.h"

namespace game {

// Moves go to per-axis end points or along a spline, from a record of its own.
class TranslateTween : public TranslateTweenBase {
 public:
  TranslateSettings tweenSettings;
  const TranslateSettings& GetSettings() const { return tweenSettings; }
  void SetSettings(const TranslateSettings& settings) { tweenSettings = settings; }

 protected:
  const TranslateSettings* Settings() const override { return &tweenSettings; }
  const char* KindName() const override { return "TranslateTween"; }
};

}  // namespace game
