/*
 * Plays a text pop and an image pop from tweens that sit on the pop's own object. Collect runs
 * once, from Start or from the first animation, and binds each tween by its place among those of
 * its kind. The animations then chain the single-step Play methods, and the resets put text,
 * sprite, alpha and scale back for another run. The pop object, the text and the picture each have
 * their own canvas group, so ToggleShow works apart from the two part toggles.
 */
#include "tween/grant/AnimatedTextPopComponent.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {

void SetGroupAlpha(engine::GameObject* object, float alpha) {
  if (!object) return;
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

// Picks the tween at zero-based place n among those of one kind, or an empty reference when there
// are too few. The cast is unchecked, so T must be the class that the kind stands for.
template <class T>
engine::Ref<T> NthOfKind(const TweenObject& pop, Tweenums::TweenType kind, std::size_t n) {
  std::vector<TweenBase*> all = pop.GetTweensByType(kind);
  return n < all.size() ? engine::Ref<T>(static_cast<T*>(all[n])) : engine::Ref<T>();
}

// A missing tween skips the whole step: neither action is called, so nothing chained to it runs.
void PlayStep(TweenBase* tween, AnimatedTextPopComponent::Action onStart,
              AnimatedTextPopComponent::Action onComplete) {
  if (tween) tween->Play(std::move(onStart), std::move(onComplete), true);
}

}  // namespace

// The resets come first because Collect sets the alpha of an inactive part to 0, which a later
// reset would raise to 1 again. At this point they normally have no text or sprite to restore,
// since Collect is what records them.
void AnimatedTextPopComponent::Start() {
  ResetText();
  ResetImage();
  Collect();
}

// The flag is set before any work, so the initial text and sprite are taken once, and later
// changes through SetText or SetSprite do not become the values that the resets restore.
void AnimatedTextPopComponent::Collect() {
  if (collected_) return;
  collected_ = true;
  SetupTweens();
  if (engine::GameObject* text = textObject.get()) {
    if (!text->activeSelf()) SetGroupAlpha(text, 0);
    textComponent = text->GetComponent<engine::Text>();
    if (engine::Text* t = textComponent.get()) initialString = t->text();
  }
  // The places follow the order in which the tweens were added to the object. Scale tweens 0, 1
  // and 2 are text up, text down and image up; alpha tweens 0 and 1 are the text's and the image's
  // fade. Adding or reordering a tween of these kinds shifts the bindings.
  textScaleUp = NthOfKind<ScaleTweenSO>(*this, Tweenums::Scale, 0);
  textTranslateUp = NthOfKind<XYTranslateTween>(*this, Tweenums::XYTranslate, 0);
  textScaleDown = NthOfKind<ScaleTweenSO>(*this, Tweenums::Scale, 1);
  textFadeOut = NthOfKind<AlphaTween>(*this, Tweenums::Alpha, 0);
  if (engine::GameObject* picture = imageGO.get()) {
    if (!picture->activeSelf()) SetGroupAlpha(picture, 0);
    image = picture->GetComponent<engine::Image>();
    if (engine::Image* i = image.get()) initialSprite = i->sprite();
  }
  imageScaleUp = NthOfKind<ScaleTweenSO>(*this, Tweenums::Scale, 2);
  imageFadeOut = NthOfKind<AlphaTween>(*this, Tweenums::Alpha, 1);
}

void AnimatedTextPopComponent::AnimateTextPop() {
  Collect();
  PlayTextScaleUp();
  PlayTextTranslateUp();
  // The callback holds a reference instead of a raw this, and checks it, because the pop may be
  // gone when the tween calls back.
  engine::Ref<AnimatedTextPopComponent> self(this);
  // The lambda is the first argument, onStart, so the fade is launched when the shrink starts and
  // not when it ends.
  PlayTextScaleDown([self] {
    if (AnimatedTextPopComponent* pop = self.get()) pop->PlayTextFadeOut();
  });
}

void AnimatedTextPopComponent::AnimateImagePop() {
  Collect();
  engine::Ref<AnimatedTextPopComponent> self(this);
  // Here too the fade is launched from the start action of the scale-up; any later beginning has
  // to come from the fade tween's own settings.
  PlayImageScaleUp([self] {
    if (AnimatedTextPopComponent* pop = self.get()) pop->PlayImageFadeOut();
  });
}

void AnimatedTextPopComponent::AnimateTextAndImagePop() {
  AnimateTextPop();
  AnimateImagePop();
}

// The alpha goes to 1 but the scale to 0, so the text stays unseen until the scale-up plays.
// Zeroing the local position also undoes the rise of the previous run.
void AnimatedTextPopComponent::ResetText() {
  if (engine::Text* t = textComponent.get(); t && !initialString.empty()) t->SetText(initialString);
  engine::GameObject* text = textObject.get();
  if (!text) return;
  SetGroupAlpha(text, 1);
  text->transform().SetLocalScale({0, 0, 0});
  text->transform().SetLocalPosition({0, 0, 0});
}

// Unlike the text, the picture keeps its position, as no tween collected here moves it.
void AnimatedTextPopComponent::ResetImage() {
  if (engine::Image* i = image.get(); i && initialSprite) i->SetSprite(initialSprite);
  engine::GameObject* picture = imageGO.get();
  if (!picture) return;
  SetGroupAlpha(picture, 1);
  picture->transform().SetLocalScale({0, 0, 0});
}

void AnimatedTextPopComponent::Reset() {
  ResetText();
  ResetImage();
}

void AnimatedTextPopComponent::ToggleShow(bool show) { SetGroupAlpha(gameObject(), show ? 1.f : 0.f); }
void AnimatedTextPopComponent::ToggleShowText(bool show) {
  SetGroupAlpha(textObject.get(), show ? 1.f : 0.f);
}
void AnimatedTextPopComponent::ToggleShowImage(bool show) { SetGroupAlpha(imageGO.get(), show ? 1.f : 0.f); }

// Reaches the label through textComponent, which Collect fills, so a call before that has no
// effect. SetSprite depends on Collect in the same way.
void AnimatedTextPopComponent::SetText(const std::string& str, const std::string& /*format*/) {
  if (engine::Text* t = textComponent.get()) t->SetText(str);
}

void AnimatedTextPopComponent::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* i = image.get()) i->SetSprite(std::move(sprite));
}

void AnimatedTextPopComponent::SetSortingOrder(int order) {
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

void AnimatedTextPopComponent::PlayTextScaleUp(Action onStart, Action onComplete) {
  PlayStep(textScaleUp.get(), std::move(onStart), std::move(onComplete));
}
void AnimatedTextPopComponent::PlayTextTranslateUp(Action onStart, Action onComplete) {
  PlayStep(textTranslateUp.get(), std::move(onStart), std::move(onComplete));
}
void AnimatedTextPopComponent::PlayTextScaleDown(Action onStart, Action onComplete) {
  PlayStep(textScaleDown.get(), std::move(onStart), std::move(onComplete));
}
void AnimatedTextPopComponent::PlayTextFadeOut(Action onStart, Action onComplete) {
  PlayStep(textFadeOut.get(), std::move(onStart), std::move(onComplete));
}
void AnimatedTextPopComponent::PlayImageScaleUp(Action onStart, Action onComplete) {
  PlayStep(imageScaleUp.get(), std::move(onStart), std::move(onComplete));
}
void AnimatedTextPopComponent::PlayImageFadeOut(Action onStart, Action onComplete) {
  PlayStep(imageFadeOut.get(), std::move(onStart), std::move(onComplete));
}

}  // namespace game
