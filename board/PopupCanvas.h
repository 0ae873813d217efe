#pragma once

#include <cstdint>
#include <string>

#include "board/BoardServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// The notice shown when a card is refused.
class PopupCanvas : public engine::Behaviour {
 public:
  void DisplayDuplicatePopup(LetterBoxStatus status);

  std::string duplicateLetterText;
  bool noticeShown = false;
  float noticeScaleY = 0.f;
  int duplicateLetterDisplayedCount = 0;
  // Each kind of notice has its own count, so the same-letter notices never mute the others.
  int lockedDisplayedCount = 0;
  int frozenDisplayedCount = 0;
  // Notices of one kind shown per game scene.
  static constexpr int kNoticeLimit = 3;
  // The scene's notice text; its parent object is the notice box.
  engine::Ref<engine::Text> duplicateLetterLabel;

  // The notice's running tween (the whole show and hide).
  int32_t duplicatePopupId = 0;

 private:
  void Push();
  void SetNoticeScale(float scaleY);
  void HideNotice();
};

}  // namespace game
