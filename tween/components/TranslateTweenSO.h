/*
 * Feeds the shared move logic from a settings asset held by shared ownership, so components given
 * the same asset see the same values.
 */
#pragma once
#include <memory>

#include "tween/components/TranslateTweenBase.h"

namespace game {

// TranslateTween's twin that reads a shared settings asset.
class TranslateTweenSO : public TranslateTweenBase {
 public:
  std::shared_ptr<TranslateTweenSettings> tweenSettings;
  std::shared_ptr<TranslateTweenSettings> GetSettings() const { return tweenSettings; }
  void SetSettings(std::shared_ptr<TranslateTweenSettings> settings) { tweenSettings = std::move(settings); }

 protected:
  // Null while no asset is set; the base class tests for that before reading.
  const TranslateSettings* Settings() const override { return tweenSettings.get(); }
  const char* KindName() const override { return "TranslateTweenSO"; }
};

}  // namespace game
