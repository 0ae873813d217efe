#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

// The look of a score popup: a circle that grows and fades behind a number that grows, rises,
// shrinks and fades. Each motion is a tween component set on the template; any may be missing.
class AnimatedPopupScore final : public engine::Behaviour {
 public:
  // Restarts every tween from its start values.
  void Animate();
  void Reset();
  void SetText(const std::string& text, float fontSize);
  void SetDefaultSize();

  engine::Ref<ScaleTweenSO> CircleScaleUp;
  engine::Ref<AlphaTween> CircleAlphaOut;
  engine::Ref<ScaleTweenSO> TextScaleUp;
  engine::Ref<XYTranslateTween> TextTranslateUp;
  engine::Ref<ScaleTweenSO> TextScaleDown;
  engine::Ref<AlphaTween> TextAlphaOut;
  engine::Ref<engine::Text> scoreText;
};

}  // namespace game
