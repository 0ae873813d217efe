#pragma once
#include <memory>

#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Rocks its own object about the local z axis with the shake ease; raises no events.
class ShakeTween : public TweenBase {
 public:
  std::shared_ptr<ShakeTweenSettings> shakeTweenSettings;
  engine::TweenHandle shakeTween;
  int32_t shakeTweenID = 0;

  using TweenBase::Play;
  void Play() override { Shake(); }
  void Stop(bool reset) override;
  engine::TweenHandle Shake();
  // Development keys: P shakes, S stops, read only while `developerKeys` is on (by default in
  // developer builds; a test or a tool may switch it at run time).
  static bool developerKeys;
  void Update() override;

 protected:
  void Enable() override;
  void Disable() override { Stop(true); }
};

}  // namespace game
