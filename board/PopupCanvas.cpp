#include "board/PopupCanvas.h"

#include "engine/tweening/Tweens.h"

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
  engine::Tweens::Cancel(duplicatePopupId);
  Push();
  // Up in 0.3 s, held 4 s, down in 0.25 s, then hidden.
  engine::Ref<PopupCanvas> self(this);
  auto scale = [self](float scaleY) {
    if (PopupCanvas* canvas = self.get()) canvas->SetNoticeScale(scaleY);
  };
  engine::GameObject* owner = gameObject();
  engine::TweenSequence show = engine::Tweens::Sequence(owner);
  show.Append(engine::Tweens::Value(owner, 0.f, 1.f, 0.3f).SetOnUpdate(scale))
      .AppendInterval(4.f)
      .Append(engine::Tweens::Value(owner, 1.f, 0.f, 0.25f).SetOnUpdate(scale))
      .AppendCallback([self] {
        if (PopupCanvas* canvas = self.get()) canvas->HideNotice();
      });
  duplicatePopupId = show.id();
}

void PopupCanvas::SetNoticeScale(float scaleY) {
  noticeScaleY = scaleY;
  Push();
}

void PopupCanvas::HideNotice() {
  noticeScaleY = 0.f;
  noticeShown = false;
  Push();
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

}  // namespace game
