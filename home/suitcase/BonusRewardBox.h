#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

enum class BonusRewardBoxState { Daily = 0, Animating = 1, Ready = 2, Loading = 3, NotAvailable = 4 };

// The box framing the store's suitcase row: the regular look of the free suitcase ("DAILY
// REWARD"), or the darker bonus look ("BONUS REWARD") with its video overlay, whose clapper,
// spinner and message tell whether a video can unlock the second suitcase.
class BonusRewardBox : public engine::Behaviour {
 public:
  BonusRewardBoxState currentState = BonusRewardBoxState::Daily;
  engine::Ref<engine::Image> outline;
  engine::Ref<engine::Image> tileBGImage;
  engine::Ref<engine::Image> solidBGImage;
  engine::Ref<engine::Text> headerTMPro;
  engine::Ref<engine::Image> headerUnderline;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::GameObject> bonusRewardOverlayGO;
  engine::Ref<engine::Button> bonusRewardReadyButton;
  engine::Ref<engine::Image> bonusSuitcaseGlowImage;
  engine::Ref<engine::ParticleSystem> bonusSuitcaseParticles;
  engine::Ref<engine::Image> bonusClapperShadowImage;
  engine::Ref<engine::Image> bonusClapperImage;
  engine::Ref<engine::Image> bonusClapperFadedImage;
  engine::Ref<engine::Image> bonusClapperPlayImage;
  engine::Ref<engine::GameObject> bonusClapperLoadingSpinnerGO;
  engine::Ref<engine::Text> bonusClapperText;
  engine::Color regularOutlineColor{1, 1, 1, 1};
  engine::Color darkerOutlineColor{1, 1, 1, 1};
  // The header's colour on each look's background.
  engine::Color regularHeaderColor{1, 1, 1, 1};
  engine::Color darkerHeaderColor{1, 1, 1, 1};
  std::shared_ptr<engine::Sprite> regularRewardSprite;
  std::shared_ptr<engine::Sprite> darkerRewardSprite;
  std::string dailyTitleString = "DAILY REWARD";
  std::string bonusTitleString = "BONUS REWARD";

  static constexpr const char* kReadyText = "Tap to watch a video\nand unlock another suitcase!";
  static constexpr const char* kLoadingText = "Just a moment!\nLoading...";
  static constexpr const char* kNotAvailableText = "No video available.\nTry again later.";

  BonusRewardBoxState CurrentState() const { return currentState; }
  // Stores the state and shows its look.
  void SetCurrentState(BonusRewardBoxState state);
  // Shows the look of a state without storing it.
  void SetGUI(BonusRewardBoxState state);
  engine::Button* GetReadyButton() const { return bonusRewardReadyButton.get(); }

 private:
  void RegularLook();
  void BonusLook();
};

}  // namespace game
