#include "board/PopupCanvas.h"

#include "engine/core/Time.h"

namespace game {

void PopupCanvas::DisplayDuplicatePopup(LetterBoxStatus status) {
  // After three same-letter notices in a game scene no notice is shown any more.
  if (duplicateLetterDisplayedCount > 2) return;
  switch (status) {
    case LetterBoxStatus::SameLetter:
      duplicateLetterText = "You can't play the same letter on itself.";
      ++duplicateLetterDisplayedCount;
      break;
    case LetterBoxStatus::Locked:
      duplicateLetterText = "You can't play a card \non top of a locked card.";
      break;
    default:
      duplicateLetterText = "You can't play a card on a space frozen by Zodezaz.";
      break;
  }
  noticeShown = true;
  if (noticeScaleY > 0.f) noticeScaleY = 0.f;
  StopCoroutine(duplicatePopupId);
  Push();
  duplicatePopupId = StartCoroutine(ShowNotice());
}

void PopupCanvas::Push() {
  engine::Text* label = duplicateLetterLabel.get();
  if (!label) return;
  label->SetText(duplicateLetterText);
  if (engine::GameObject* box = label->gameObject()->parent()) {
    box->SetActive(noticeShown);
    box->transform().SetLocalScale({1, noticeScaleY, 1});
  }
}

engine::Routine PopupCanvas::ShowNotice() {
  for (float t = 0.f; t < 0.3f; t += engine::Time::deltaTime) {
    noticeScaleY = t / 0.3f;
    Push();
    co_await engine::NextFrame{};
  }
  noticeScaleY = 1.f;
  Push();
  co_await engine::WaitForSeconds{4.f};
  for (float t = 0.f; t < 0.25f; t += engine::Time::deltaTime) {
    noticeScaleY = 1.f - t / 0.25f;
    Push();
    co_await engine::NextFrame{};
  }
  noticeScaleY = 0.f;
  noticeShown = false;
  Push();
}

}  // namespace game
