#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

// The exit dialog of a normal level: what quitting costs (a life, and the Revaved bonus
// while it is at stake) and the lives with the time to the next one, every frame.
class QuitLevelDialog final : public engine::Behaviour {
 public:
  void SetupQuitInfo();
  void Update() override;

  static constexpr const char* kLifeOnly = "If you quit now, you'll lose a life!";
  static constexpr const char* kLifeAndBonus = "If you quit now, you'll lose a life and your Revaved Bonus!";

  engine::Ref<engine::CanvasGroup> heartLoseGroup;
  engine::Ref<engine::CanvasGroup> revavedBonusLoseGroup;
  engine::Ref<engine::Text> quitMsg;
  engine::Ref<engine::Text> numLivesText;
  engine::Ref<engine::Text> nextHeartText;
  engine::Ref<engine::GameObject> maxImage;
};

}  // namespace game
