/*
 * Shows one result at a time and then returns to rest. ShowPopup chooses between a notice, a plain
 * number and base points with a bonus to follow; the notice is timed by this class's own tweens,
 * the numbers by the animated look's fade-out. Both ways end in HandBack, which restores the
 * position and tells the owner that the popup is free.
 */
#include "level/presentation/Popup.h"

#include <string>

#include "engine/tweening/Tweens.h"

namespace game {

void Popup::Awake() {
  basePos = transform().position();
  if (AnimatedPopupScore* look = animatedPopupScore.get()) look->SetDefaultSize();
}

void Popup::ChangeTextColor(engine::Color color) {
  if (engine::Text* text = popupText.get()) text->SetColor(color);
  AnimatedPopupScore* look = animatedPopupScore.get();
  if (engine::Text* number = look ? look->scoreText.get() : nullptr) number->SetColor(color);
}

std::string Popup::ShownText() const {
  if (!showing_) return {};
  const engine::CanvasGroup* group = popupCanvasGroup.get();
  const engine::Text* text = popupText.get();
  // A visible group means a notice is up; PlaceAsNumber sets its alpha to 0, and then the look's
  // number is what the player reads.
  if (group && group->alpha > 0.f && text) return text->text();
  const AnimatedPopupScore* look = animatedPopupScore.get();
  const engine::Text* number = look ? look->scoreText.get() : nullptr;
  return number ? number->text() : std::string();
}

void Popup::StopRunning() {
  // Timers left from the last show would otherwise call HandBack in the middle of the new one.
  engine::Tweens::Cancel(rise_);
  engine::Tweens::Cancel(fade_);
  engine::Tweens::Cancel(fallback_);
  StopCoroutine(bonus_);
}

void Popup::ShowPopup(int scoreValue, engine::Vector3 pos, engine::Vector3 scorePos, int baseScore,
                      int bonusScore, engine::Ref<Popup> bonusTarget) {
  StopRunning();
  showing_ = true;
  if (scoreValue <= 0) {
    // Zero stands for a repeated word, and a negative score gives the other notice.
    if (engine::Text* text = popupText.get()) text->SetText(scoreValue == 0 ? "Duplicate Word" : "Zodezaz");
    PlaceAsNotice(pos);
    Rise();
    return;
  }
  if (bonusScore > 0) {
    bonus_ = StartCoroutine(AnimateBonusPopup(pos, scorePos, baseScore, bonusScore, std::move(bonusTarget)));
    return;
  }
  PlaceAsNumber(pos, std::to_string(scoreValue), 90);
  PlayLookThenHandBack();
}

void Popup::ShowBonusPopup(engine::Vector3 pos, engine::Vector3, int scoreValue) {
  StopRunning();
  showing_ = true;
  PlaceAsNumber(pos, "+" + std::to_string(scoreValue) + " Bonus", 60);
  PlayLookThenHandBack();
}

engine::Routine Popup::AnimateBonusPopup(engine::Vector3 pos, engine::Vector3 scorePos, int baseScore,
                                         int bonusScore, engine::Ref<Popup> bonusTarget) {
  PlaceAsNumber(pos, std::to_string(baseScore), 90);
  // The base popup comes back to rest at its own end; the word ends with the bonus when there is one.
  PlayLookThenHandBack();
  // The wait runs beside the base popup's own animation, and the bonus goes to another popup, so
  // the two can overlap.
  co_await engine::WaitForSeconds{kBonusDelay};
  if (Popup* bonus = bonusTarget.get()) bonus->ShowBonusPopup(pos, scorePos, bonusScore);
}

void Popup::PlaceAsNotice(engine::Vector3 pos) {
  transform().SetPosition(pos);
  if (engine::CanvasGroup* group = popupCanvasGroup.get()) group->alpha = 1.f;
  AnimatedPopupScore* look = animatedPopupScore.get();
  // Emptied so that the score of an earlier show does not appear with the notice.
  if (engine::Text* number = look ? look->scoreText.get() : nullptr) number->SetText("");
}

void Popup::PlaceAsNumber(engine::Vector3 pos, const std::string& text, float fontSize) {
  if (engine::Text* own = popupText.get()) own->SetText(text);
  if (AnimatedPopupScore* look = animatedPopupScore.get()) look->SetText(text, fontSize);
  transform().SetPosition(pos);
  // Only the animated look is seen.
  if (engine::CanvasGroup* group = popupCanvasGroup.get()) group->alpha = 0.f;
}

void Popup::Rise() {
  engine::GameObject* self = gameObject();
  rise_ = engine::Tweens::MoveLocalY(self, transform().localPosition().y + 150.f, 1.5f).id();
  engine::Ref<Popup> popup(this);
  engine::CanvasGroup* group = popupCanvasGroup.get();
  if (!group) {
    // Without a group there is nothing to fade, so a plain timer of 1.8 s matches the fade's 0.3 s
    // delay plus 1.5 s.
    fade_ = engine::Tweens::DelayedCall(self, 1.8f, [popup] {
              if (Popup* p = popup.get()) p->HandBack();
            }).id();
    return;
  }
  fade_ = engine::Tweens::Alpha(group, 0.f, 1.5f)
              .SetDelay(0.3f)
              .SetOnComplete([popup] {
                if (Popup* p = popup.get()) p->HandBack();
              })
              .id();
}

void Popup::PlayLookThenHandBack() {
  engine::Ref<Popup> popup(this);
  AnimatedPopupScore* look = animatedPopupScore.get();
  AlphaTween* fadeOut = look ? look->TextAlphaOut.get() : nullptr;
  if (!fadeOut) {
    // A look without its fade-out still ends the word, a moment later.
    fallback_ = engine::Tweens::DelayedCall(gameObject(), 1.f, [popup] {
                  if (Popup* p = popup.get()) p->HandBack();
                }).id();
    if (look) look->Animate();
    return;
  }
  // Registered before Animate starts the look, so the end of the fade cannot be missed.
  fadeOut->HandleOnCompleteEventOnce(
      [popup] {
        if (Popup* p = popup.get()) p->HandBack();
      },
      true);
  look->Animate();
}

void Popup::HandBack() {
  transform().SetPosition(basePos);
  showing_ = false;
  // The callback is moved out and the member cleared before the call, so it runs once and may
  // itself start a new show or set a new onHandBack without that being wiped afterwards.
  std::function<void()> back = std::move(onHandBack);
  onHandBack = nullptr;
  if (back) back();
}

}  // namespace game
