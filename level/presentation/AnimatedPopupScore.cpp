/*
 * Plays a score popup from six tweens on its circle and text. Animate stops them all and then
 * starts them all in one call, without waiting for one to finish before the next.
 */
#include "level/presentation/AnimatedPopupScore.h"

namespace game {

namespace {

// In the order the look plays them.
template <class F>
void Each(AnimatedPopupScore& look, F f) {
  TweenBase* all[] = {look.CircleScaleUp.get(),   look.CircleAlphaOut.get(), look.TextScaleUp.get(),
                      look.TextTranslateUp.get(), look.TextScaleDown.get(),  look.TextAlphaOut.get()};
  for (TweenBase* tween : all) {
    // A tween that is not assigned is skipped and the others still run.
    if (tween) f(*tween);
  }
}

}  // namespace

void AnimatedPopupScore::Reset() {
  Each(*this, [](TweenBase& tween) { tween.Stop(true); });
}

void AnimatedPopupScore::Animate() {
  Reset();
  Each(*this, [](TweenBase& tween) { tween.Play(); });
}

void AnimatedPopupScore::SetText(const std::string& text, float fontSize) {
  engine::Text* label = scoreText.get();
  if (!label) return;
  label->SetFontSize(fontSize);
  label->SetText(text);
}

void AnimatedPopupScore::SetDefaultSize() {
  engine::Text* label = scoreText.get();
  if (!label) return;
  // Auto-sizing would override the fixed size set next.
  label->enableAutoSizing = false;
  label->SetFontSize(90);
}

}  // namespace game
