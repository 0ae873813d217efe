#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/presentation/AnimatedPopupScore.h"

namespace game {

// One popup over a scored row: the word's points (carried by the animated look), a notice that
// rises and fades ("Duplicate Word", "Zodezaz"), or the base points followed by a second popup
// with the bonus. It rests at basePos between shows.
class Popup final : public engine::Behaviour {
 public:
  void Awake() override;

  void ShowPopup(int scoreValue, engine::Vector3 pos, engine::Vector3 scorePos, int baseScore, int bonusScore,
                 engine::Ref<Popup> bonusTarget);
  void ShowBonusPopup(engine::Vector3 pos, engine::Vector3 scorePos, int scoreValue);
  void ChangeTextColor(engine::Color color);
  // Seconds after the base points that the bonus shows.
  static constexpr float kBonusDelay = 0.8f;

  engine::Ref<engine::Text> popupText;
  engine::Ref<engine::CanvasGroup> popupCanvasGroup;
  engine::Ref<engine::GameObject> boxTransform;
  engine::Ref<AnimatedPopupScore> animatedPopupScore;
  engine::Vector3 basePos{};
  // Called once when a show ends and the popup is back at rest (set by the popups' pool).
  std::function<void()> onHandBack;
  // What the player reads on the popup now ("" at rest).
  std::string ShownText() const;
  bool IsShowing() const { return showing_; }

 private:
  void PlaceAsNotice(engine::Vector3 pos);
  void PlaceAsNumber(engine::Vector3 pos, const std::string& text, float fontSize);
  void Rise();
  void PlayLookThenHandBack();
  void HandBack();
  void StopRunning();
  engine::Routine AnimateBonusPopup(engine::Vector3 pos, engine::Vector3 scorePos, int baseScore,
                                    int bonusScore, engine::Ref<Popup> bonusTarget);
  int32_t rise_ = 0, fade_ = 0, fallback_ = 0;
  engine::RoutineHandle bonus_{};
  bool showing_ = false;
};

}  // namespace game
