/*
 * Shows a short notice that explains why a card was refused. The status picks the text and its
 * counter, then a tween sequence opens, holds and closes the box. The tween callbacks change the
 * fields and call Push, which copies them to the label and its parent box.
 */
#include "board/PopupCanvas.h"

#include "engine/tweening/Tweens.h"

namespace game {

void PopupCanvas::DisplayDuplicatePopup(LetterBoxStatus status) {
  // Each kind is explained three times per game scene, then that kind is shown no more.
  int* shown = &frozenDisplayedCount;
  const char* text = "You can't play a card on a space frozen by Zodezaz.";
  if (status == LetterBoxStatus::SameLetter) {
    shown = &duplicateLetterDisplayedCount;
    text = "You can't play the same letter on itself.";
  } else if (status == LetterBoxStatus::Locked) {
    shown = &lockedDisplayedCount;
    text = "You can't play a card \non top of a locked card.";
  }
  // Counts 0, 1 and 2 pass; the fourth request returns here and leaves a notice still on screen
  // untouched.
  if (*shown >= kNoticeLimit) return;
  ++*shown;
  duplicateLetterText = text;
  noticeShown = true;
  if (noticeScaleY > 0.f) noticeScaleY = 0.f;
  // Without this, the earlier sequence would keep writing the scale and hide the new notice
  // partway through.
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
