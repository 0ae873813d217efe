/*
 * Lays out the out-of-cards dialog for one of nine states by switching objects, button holders and
 * texts. SetCurrentState drives it: it stores the state, Apply does the switching within the same
 * call, and a coroutine rebuilds the layout afterwards. The plain states fill the original body
 * and return early; the other six fill the rewarded body, with one branch for the offer and one
 * for the videos' progress. The warning's resting x outlives a state change: Apply records it and
 * AnimateBBWarning slides back to it.
 */
#include "level/dialogs/OutOfCardsGUI.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using State = OutOfCardsGUIState;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
// A button is shown and hidden by its holder.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  engine::Button* b = button.get();
  if (!b) return;
  // A button without a parent has no holder and keeps the visibility it has.
  if (engine::GameObject* holder = b->gameObject()->parent()) holder->SetActive(shown);
}
// Alpha and the active flag are set together, so a group shown again does not keep the alpha 0 of
// an earlier state.
void Group(const engine::Ref<engine::CanvasGroup>& group, float alpha, bool on) {
  engine::CanvasGroup* g = group.get();
  if (!g) return;
  g->alpha = alpha;
  g->gameObject()->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
void Rebuild(engine::GameObject* object) {
  if (object) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(object->transform());
}
// The offer before any video has been watched. Apply gives these three the same buttons apart from
// the way out.
bool IsRewarded(State s) {
  return s == State::Rewarded || s == State::RewardedRevavedBonus || s == State::RewardedDaily;
}
bool IsWatched(State s) { return s == State::WatchedAd1 || s == State::WatchedAd2 || s == State::WatchedAd3; }

}  // namespace

void SmallCards::Look(bool small, float bodyAlpha, float textAlpha, bool check, bool arrow) {
  if (engine::GameObject* r = rect.get()) {
    const float s = small ? 0.9f : 1.f;
    r->transform().SetLocalScale({s, s, 1});
  }
  if (engine::CanvasGroup* g = bodyCV.get()) g->alpha = bodyAlpha;
  if (engine::CanvasGroup* g = numTextCV.get()) g->alpha = textAlpha;
  if (engine::GameObject* o = checkImage.get()) o->SetActive(check);
  if (engine::GameObject* o = arrowImage.get()) o->SetActive(arrow);
}

void OutOfCardsGUI::SetCurrentState(OutOfCardsGUIState state) {
  currentState = state;
  Apply(state);
  StartCoroutine(SetGUI(state));
}

// The layout is applied at once, so a tap of the same frame meets the new buttons; the
// rebuild waits for the frame's end, when every text of the state is written.
engine::Routine OutOfCardsGUI::SetGUI(OutOfCardsGUIState state) {
  (void)state;
  co_await engine::WaitForEndOfFrame{};
  if (engine::CanvasGroup* top = topCV.get()) Rebuild(top->gameObject());
  Rebuild(rewardedBodyGO.get());
  Rebuild(gameObject());
}

void OutOfCardsGUI::Apply(OutOfCardsGUIState state) {
  const bool plain =
      state == State::Original || state == State::OriginalRevavedBonus || state == State::OriginalDaily;
  const bool daily = state == State::OriginalDaily || state == State::RewardedDaily;
  Show(originalBodyGO, plain);
  Show(rewardedBodyGO, !plain);
  Show(heartUpdater, !daily);
  if (engine::CanvasGroup* top = topCV.get()) top->alpha = IsWatched(state) ? 0.f : 1.f;
  // The listed buttons go off first and each branch turns on just its own, so a layout does not
  // depend on the state before it.
  for (const auto* b : {&playOnCoinsButton, &watchAdButton, &watchAnotherAdButton, &playOnButton,
                        &collectKeysButton, &quitButton, &originalQuitButton})
    ShowButton(*b, false);
  if (plain) {
    Write(originalTitleText, daily ? dailyTitle : defaultTitle);
    const bool revaved = state == State::OriginalRevavedBonus;
    Group(originalCV, revaved ? 0.f : 1.f, !revaved);
    Group(originalRevavedCV, revaved ? 1.f : 0.f, revaved);
    Show(originalBottomContainer, daily);
    ShowButton(originalPlayOnButton, !daily);
    ShowButton(originalQuitButton, !daily);
    return;
  }
  if (engine::GameObject* warning = revavedBonusWarningGO.get()) {
    // The rest position is read once, before the warning is first moved. With a rest of 100 it
    // waits at 950; reading it again there would send it on to 1800.
    if (!warningRestKnown_) {
      warningRestX_ = warning->transform().localPosition().x;
      warningRestKnown_ = true;
    }
    if (IsRewarded(state)) {
      // A slide still running from an earlier showing would keep moving the warning, so it is
      // cancelled before the warning is put aside.
      engine::Tweens::CancelAll(warning);
      engine::Vector3 at = warning->transform().localPosition();
      warning->transform().SetLocalPosition({warningRestX_ + kWarningOffX, at.y, 0});
    }
    // Off to the side it would show past the dialog's edge: it shows only to slide in.
    warning->SetActive(state == State::RewardedRevavedBonus);
  }
  if (IsRewarded(state)) {
    Write(titleText, state == State::RewardedDaily ? dailyTitle : defaultTitle);
    if (engine::Text* sub = subtitleText.get()) sub->gameObject()->SetActive(true);
    SetMaxEmotionStatus(true);
    Show(centerContainer, false);
    Show(centerSplitContainer, true);
    Show(keysPanel, state == State::RewardedDaily);
    ShowButton(playOnCoinsButton, true);
    ShowButton(watchAdButton, true);
    ShowButton(state == State::RewardedDaily ? collectKeysButton : quitButton, true);
    if (state == State::RewardedRevavedBonus) StartCoroutine(AnimateBBWarning(0.f));
    return;
  }
  Write(titleText, addCardsTitle);
  if (engine::Text* sub = subtitleText.get()) sub->gameObject()->SetActive(false);
  SetMaxEmotionStatus(false);
  Show(centerContainer, true);
  Show(centerSplitContainer, false);
  Show(keysPanel, false);
  const int watched = state == State::WatchedAd1 ? 1 : state == State::WatchedAd2 ? 2 : 3;
  // The number is the running total, not the last video's share: 2, then 2 + 1 = 3, then 3 + 2 =
  // 5. The texts are fixed here and do not follow the dialog's card lists.
  Write(bigCardsNumText, watched == 1 ? "+2" : watched == 2 ? "+3" : "+5");
  // After the second video, watched is 2: markers 0 and 1 are done and marker 2 is up next. After
  // the third, all three are done and the button for another video stays hidden.
  for (int i = 0; i < 3; ++i) {
    SmallCards& marker = smallCards[static_cast<std::size_t>(i)];
    if (i < watched) {
      marker.SetAsDone();
    } else if (i == watched) {
      marker.SetAsUpNext();
    } else {
      marker.SetAsAfterNext();
    }
  }
  ShowButton(watchAnotherAdButton, watched < 3);
  ShowButton(playOnButton, true);
}

void OutOfCardsGUI::RemoveAllButtonListeners() {
  for (const auto* b : {&playOnCoinsButton, &watchAdButton, &watchAnotherAdButton, &playOnButton,
                        &collectKeysButton, &quitButton}) {
    if (engine::Button* button = b->get()) button->onClick.RemoveAllListeners();
  }
}

void OutOfCardsGUI::SetMaxEmotionStatus(bool isConfused) {
  Show(confusedMaxImage, isConfused);
  Show(happyMaxImage, !isConfused);
}

// Slides to the x that Apply recorded, so Apply must have run for a state of the rewarded body
// first. The completion holds the blocker's own Ref and does not touch this component.
engine::Routine OutOfCardsGUI::AnimateBBWarning(float delay) {
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  engine::GameObject* warning = revavedBonusWarningGO.get();
  if (!warning) co_return;
  constexpr float kSlideSeconds = 0.35f;
  Show(clickBlockerGO, true);
  engine::Ref<engine::GameObject> blocker = clickBlockerGO;
  engine::Tweens::MoveLocalX(warning, warningRestX_, kSlideSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetOnComplete([blocker] { Show(blocker, false); });
}

}  // namespace game
