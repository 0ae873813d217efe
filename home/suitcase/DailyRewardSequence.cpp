/*
 * Runs the suitcase's reveal as a chain of coroutines and tween callbacks. Play starts two
 * coroutines side by side: one makes the suitcase hop in a loop, the other waits for a tap. They
 * meet through two flags, isTapped and isGrounded, so the suitcase opens only once it has been
 * tapped and has landed. Burst then shows the reward, and the store box either gives way to the
 * bonus box or leaves together with the row. PlayBonus runs the same path again, and the bonus
 * box's state decides which listeners hear of the tap and of the end.
 */
#include "home/suitcase/DailyRewardSequence.h"

#include <utility>

#include "app/services/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"
#include "home/hub/SequenceParts.h"

namespace game {

namespace {

using Parts = SequenceParts;

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void Place(const engine::Ref<engine::GameObject>& object, engine::Vector2 at) {
  if (engine::GameObject* o = object.get()) o->transform().SetAnchoredPosition(at);
}

// Does nothing unless the object exists and carries a CanvasGroup.
void GroupAlpha(const engine::Ref<engine::GameObject>& object, float alpha) {
  if (engine::GameObject* o = object.get())
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace

// The parts and tweens are looked up once, here. PlayBonus later calls Reset alone and relies on
// these lookups still being in place.
void DailyRewardSequence::Start() {
  Reset();
  ComponentSetup();
  TweenSetup();
}

// Puts the row back to its resting look, undoing what a full reveal changed: the open lid, the
// moved and turned parts, the faded box and the collapsed row. It stops the coroutines but cancels
// no tween, and it leaves the tap listener to Play.
void DailyRewardSequence::Reset() {
  StopAllCoroutines();
  ToggleSuitcaseSprites(false);
  // The coroutines behind these handles have just been stopped, so StopJumps must not be given
  // them again.
  jump1_ = {};
  jump2_ = {};
  // Starting off the ground means that a tap before the first hop waits until that hop has landed.
  isGrounded = false;
  isTapped = false;
  SetActive(backBlockerGO, false);
  SetActive(clickBlockerGO, false);
  SetActive(layoutElementGO, true);
  // The reward is hidden by its alpha, not switched off, so PlayRewardFadeIn is enough to bring it
  // out.
  GroupAlpha(rewardGO, 0);
  GroupAlpha(storeBoxGO, 1);
  for (const auto* object : {&suitcaseGO, &rewardGO})
    if (engine::GameObject* o = object->get()) o->transform().SetLocalEulerZ(0);
  for (const auto* object : {&suitcaseGO, &layoutElementGO})
    if (engine::GameObject* o = object->get()) o->transform().SetLocalScale({1, 1, 1});
  Place(suitcaseGO, {0, -100});
  Place(rewardGO, {0, -60});
  Place(storeBoxGO, {0, 0});
  Place(suitcaseShadowGO, {0, -91.5f});
  Place(rewardShadowGO, {0, -91.5f});
  if (engine::GameObject* shadow = suitcaseShadowGO.get()) shadow->transform().SetLocalScale({1, 1, 1});
  GroupAlpha(rewardShadowGO, 0);
}

void DailyRewardSequence::ComponentSetup() {
  if (engine::GameObject* reward = rewardGO.get()) {
    // The reward's picture is taken from its first child, so the order of children under rewardGO
    // matters. Without a child the image stays empty and Play skips the sprite.
    engine::Transform* first =
        reward->transform().childCount() > 0 ? reward->transform().GetChild(0) : nullptr;
    rewardImage = first ? first->gameObject()->GetComponent<engine::Image>() : nullptr;
    rewardText = reward->GetComponentInChildren<engine::Text>(true);
  }
  if (engine::GameObject* row = layoutElementGO.get())
    dailyRewardButton = row->GetComponent<engine::Button>();
  // A blank picture and an "X" stand here until Play sets the real reward.
  if (engine::Image* image = rewardImage.get()) image->SetSprite(nullptr);
  if (engine::Text* text = rewardText.get()) text->SetText("X");
  // The bonus sequence is looked up on this same object. When there is none, BoxState answers
  // Daily and the tap and the ending take the daily path.
  bonus_ = gameObject()->GetComponent<BonusRewardSequence>();
}

// Finds each tween by its type and its position among the tweens of that type, so index 0 on the
// suitcase is used once for scale, once for move and once for rotation. Adding or reordering
// tweens on these objects changes which one plays at a step, and the indices here must follow.
void DailyRewardSequence::TweenSetup() {
  engine::GameObject* suitcase = suitcaseGO.get();
  engine::GameObject* shadow = suitcaseShadowGO.get();
  engine::GameObject* reward = rewardGO.get();
  engine::GameObject* rewardShadow = rewardShadowGO.get();
  suitcasePreJumpSquish1 = Parts::Nth<ScaleTweenSO>(suitcase, 0);
  suitcasePostLandSquish1 = Parts::Nth<ScaleTweenSO>(suitcase, 1);
  suitcasePreJumpSquish2 = Parts::Nth<ScaleTweenSO>(suitcase, 2);
  suitcasePostLandSquish2 = Parts::Nth<ScaleTweenSO>(suitcase, 3);
  suitcasePreBurstSquish = Parts::Nth<ScaleTweenSO>(suitcase, 4);
  suitcaseJumpUp1 = Parts::Nth<XYTranslateTween>(suitcase, 0);
  suitcaseFallDown1 = Parts::Nth<XYTranslateTween>(suitcase, 1);
  suitcaseJumpUp2 = Parts::Nth<XYTranslateTween>(suitcase, 2);
  suitcaseFallDown2 = Parts::Nth<XYTranslateTween>(suitcase, 3);
  suitcasePreBurstHorizontalVibrate = Parts::Nth<XYTranslateTween>(suitcase, 4);
  suitcaseMoveLeft = Parts::Nth<XYTranslateTween>(suitcase, 5);
  suitcaseMidairRotate1 = Parts::Nth<RotateTweenSO>(suitcase, 0);
  suitcaseMidairRotate2 = Parts::Nth<RotateTweenSO>(suitcase, 1);
  suitcaseWobbleInertia = Parts::Nth<RotateTweenSO>(suitcase, 2);
  // The shadow's indices do not match the suitcase's. The shadow answers a jump or a fall by
  // scaling, so its scale tweens run from 0 to 8 through both hops, where the suitcase needs only
  // five.
  suitcaseShadowPreJumpSquish1 = Parts::Nth<ScaleTweenSO>(shadow, 0);
  suitcaseShadowJumpUp1 = Parts::Nth<ScaleTweenSO>(shadow, 1);
  suitcaseShadowFallDown1 = Parts::Nth<ScaleTweenSO>(shadow, 2);
  suitcaseShadowPostLandSquish1 = Parts::Nth<ScaleTweenSO>(shadow, 3);
  suitcaseShadowPreJumpSquish2 = Parts::Nth<ScaleTweenSO>(shadow, 4);
  suitcaseShadowJumpUp2 = Parts::Nth<ScaleTweenSO>(shadow, 5);
  suitcaseShadowFallDown2 = Parts::Nth<ScaleTweenSO>(shadow, 6);
  suitcaseShadowPostLandSquish2 = Parts::Nth<ScaleTweenSO>(shadow, 7);
  suitcaseShadowPreBurstSquish = Parts::Nth<ScaleTweenSO>(shadow, 8);
  suitcaseShadowPreBurstHorizontalVibrate = Parts::Nth<XYTranslateTween>(shadow, 0);
  suitcaseShadowMoveLeft = Parts::Nth<XYTranslateTween>(shadow, 1);
  rewardFadeIn = Parts::Nth<AlphaTween>(reward, 0);
  rewardMoveRight = Parts::Nth<XYTranslateTween>(reward, 0);
  rewardWobbleInertia = Parts::Nth<RotateTweenSO>(reward, 0);
  rewardShadowFadeIn = Parts::Nth<AlphaTween>(rewardShadow, 0);
  rewardShadowMoveRight = Parts::Nth<XYTranslateTween>(rewardShadow, 0);
  storeBoxSlideRight = Parts::Nth<XYTranslateTween>(storeBoxGO.get(), 0);
  storeBoxFadeOut = Parts::Nth<AlphaTween>(storeBoxGO.get(), 0);
  layoutElementVerticalScaleDown = Parts::Nth<ScaleTweenSO>(layoutElementGO.get(), 0);
}

void DailyRewardSequence::Play(std::shared_ptr<engine::Sprite> rewardSprite,
                               const std::string& rewardString) {
  if (engine::Button* button = dailyRewardButton.get()) {
    // Taking the earlier listener off first keeps a second Play from leaving two on the button,
    // which would handle one tap twice.
    if (tapHandler_) button->onClick.RemoveListener(*tapHandler_);
    engine::Ref<DailyRewardSequence> self(this);
    tapHandler_ = button->onClick.AddListener([self] {
      if (self) self->HasBeenTapped();
    });
  }
  if (engine::Image* image = rewardImage.get()) image->SetSprite(std::move(rewardSprite));
  if (engine::Text* text = rewardText.get()) text->SetText(rewardString);
  // The hopping and the waiting run at the same time. The second coroutine does nothing until a
  // tap has been accepted and the suitcase is down.
  StartJump(true, delayBeforeStart);
  StartCoroutine(AnimateSuitcaseOpen(delayBeforeSuitcaseOpen));
}

// Replays the reveal for the bonus. Reset has to come first because it hides the back blocker
// shown on the next line. The Animating state is set before Play so that a tap is reported to the
// bonus listener, and the cleared replace flag makes Burst end with the row's removal.
void DailyRewardSequence::PlayBonus(std::shared_ptr<engine::Sprite> bonusRewardSprite,
                                    const std::string& bonusRewardString) {
  Reset();
  SetActive(backBlockerGO, true);
  replaceWithBonusRewardBox = false;
  if (BonusRewardSequence* bonus = bonus_.get())
    if (BonusRewardBox* box = bonus->GetBonusRewardBox())
      box->SetCurrentState(BonusRewardBoxState::Animating);
  Play(std::move(bonusRewardSprite), bonusRewardString);
}

// Reads the state from the bonus box, falling back to Daily when the bonus sequence or its box is
// absent.
BonusRewardBoxState DailyRewardSequence::BoxState() const {
  BonusRewardSequence* bonus = bonus_.get();
  BonusRewardBox* box = bonus ? bonus->GetBonusRewardBox() : nullptr;
  return box ? box->CurrentState() : BonusRewardBoxState::Daily;
}

// Accepts one tap per Play and reports it to the daily or the bonus listener. It opens nothing
// itself: it raises isTapped, and AnimateSuitcaseOpen acts on that after the landing. The state is
// checked before the flag is raised, so a refused tap leaves the listener on and the hops running.
void DailyRewardSequence::HasBeenTapped() {
  if (isTapped) return;
  const BonusRewardBoxState state = BoxState();
  if (state != BonusRewardBoxState::Daily && state != BonusRewardBoxState::Animating) {
    // Nothing was granted, so nothing opens: the suitcase keeps hopping for a later tap.
    engine::Debug::LogWarning("This is not supposed to happen.");
    return;
  }
  isTapped = true;
  if (engine::Button* button = dailyRewardButton.get(); button && tapHandler_) {
    button->onClick.RemoveListener(*tapHandler_);
    tapHandler_.reset();
  }
  if (state == BonusRewardBoxState::Daily) {
    if (OnTappedDailyReward) OnTappedDailyReward();
  } else if (BonusRewardSequence* bonus = bonus_.get(); bonus && bonus->OnTappedBonusReward) {
    bonus->OnTappedBonusReward();
  }
}

// Both fronts stay active and only their alpha swaps, so exactly one of them shows.
void DailyRewardSequence::ToggleSuitcaseSprites(bool isOpen) {
  SetAlpha(suitcaseFrontClosedCG, isOpen ? 0.f : 1.f);
  SetAlpha(suitcaseFrontOpenedCG, isOpen ? 1.f : 0.f);
}

void DailyRewardSequence::Sound(const AudioSettings& sound) {
  if (sound.audioFile.empty()) return;
  if (AudioManager* audio = AudioManager::i.get()) audio->PlayAudio(sound);
}

// The handle is kept so that StopJumps can end a hop that is still waiting out its delay.
void DailyRewardSequence::StartJump(bool first, float delay) {
  if (first)
    jump1_ = StartCoroutine(AnimateJump1(delay));
  else
    jump2_ = StartCoroutine(AnimateJump2(delay));
}

void DailyRewardSequence::StopJumps() {
  if (jump1_) StopCoroutine(jump1_);
  if (jump2_) StopCoroutine(jump2_);
  jump1_ = {};
  jump2_ = {};
}

// Plays the first hop by chaining callbacks: the jump's start sets off the turn in the air, its
// end the fall, and the fall's start callback the landing squish. The coroutine itself ends once
// the jump has begun, so from there the tweens carry the hop and stopping the coroutine no longer
// holds it back.
engine::Routine DailyRewardSequence::AnimateJump1(float delay) {
  if (isTapped) co_return;
  co_await engine::WaitForSeconds{delay};
  Sound(sound1a);
  Sound(sound1b);
  // Cleared at take-off, so a tap in mid-air waits for the landing.
  isGrounded = false;
  engine::Ref<DailyRewardSequence> self(this);
  PlaySuitcasePreJumpSquish1({}, {});
  PlaySuitcaseJumpUp1(
      [self] {
        if (self) self->PlaySuitcaseMidairRotate1({}, {});
      },
      [self] {
        if (!self) return;
        self->PlaySuitcaseFallDown1(
            [self] {
              if (!self) return;
              self->PlaySuitcasePostLandSquish1(
                  [self] {
                    // The next hop is scheduled as the landing squish starts, so its delay counts
                    // from there and not from the squish's end. A tap made earlier in the hop ends
                    // the loop here.
                    if (self && !self->isTapped) self->StartJump(false, self->delayBetweenJump);
                  },
                  [self] {
                    // The suitcase counts as grounded only when the squish has finished, which
                    // lets the landing play out before the opening begins.
                    if (self) self->isGrounded = true;
                  });
            },
            {});
      });
}

// The second hop works like the first with its own tweens and sounds. Its landing leads back to
// the first after delayBetweenLoop, so the two take turns until a tap.
engine::Routine DailyRewardSequence::AnimateJump2(float delay) {
  if (isTapped) co_return;
  co_await engine::WaitForSeconds{delay};
  Sound(sound2a);
  Sound(sound2b);
  isGrounded = false;
  engine::Ref<DailyRewardSequence> self(this);
  PlaySuitcasePreJumpSquish2({}, {});
  PlaySuitcaseJumpUp2(
      [self] {
        if (self) self->PlaySuitcaseMidairRotate2({}, {});
      },
      [self] {
        if (!self) return;
        self->PlaySuitcaseFallDown2(
            [self] {
              if (!self) return;
              self->PlaySuitcasePostLandSquish2(
                  [self] {
                    if (self && !self->isTapped) self->StartJump(true, self->delayBetweenLoop);
                  },
                  [self] {
                    if (self) self->isGrounded = true;
                  });
            },
            {});
      });
}

engine::Routine DailyRewardSequence::AnimateSuitcaseOpen(float delay) {
  // A tap while the suitcase rests passes at once, and a tap in the air passes when the landing
  // squish completes.
  co_await engine::WaitUntil{[this] { return isTapped && isGrounded; }};
  Sound(sound3a);
  Sound(sound3b);
  // A tap during or after the landing squish can find the next hop already scheduled. Stopping it
  // here keeps the suitcase on the ground while it opens.
  StopJumps();
  isGrounded = false;
  isTapped = false;
  // The click blocker goes up here and stays up through the whole reveal. The last callback of the
  // removal or of the bonus box's entry takes it down.
  SetActive(clickBlockerGO, true);
  co_await engine::WaitForSeconds{delay};
  Sound(sound4a);
  Sound(sound4b);
  // Only what moves the suitcase stops: the scenes under the store keep their animations.
  engine::Tweens::CancelAll(suitcaseGO.get());
  engine::Tweens::CancelAll(suitcaseShadowGO.get());
  engine::Ref<DailyRewardSequence> self(this);
  // The squish and the shaking run together, but only the end of the shaking leads on to Burst.
  PlaySuitcasePreBurstSquish({}, {});
  PlaySuitcasePreBurstHorizontalVibrate({}, [self] {
    if (self) self->Burst();
  });
}

// Spreads the reveal over three frames: the lid opens and the reward starts to fade in now, the
// suitcase moves left one frame later, and the reward moves right one frame after that. The store
// box's exit is started at the same time and counts its own delay from here.
void DailyRewardSequence::Burst() {
  PlayRewardFadeIn({}, {});
  ToggleSuitcaseSprites(true);
  engine::Ref<DailyRewardSequence> self(this);
  StartCoroutine(NextFrameThen([self] {
    if (!self) return;
    self->PlaySuitcaseMoveLeft({}, {});
    self->PlaySuitcaseWobbleInertia({}, {});
    self->StartCoroutine(self->NextFrameThen([self] {
      if (!self) return;
      self->PlayRewardMoveRight({}, {});
      self->PlayRewardWobbleInertia({}, {});
    }));
  }));
  // The flag chooses the ending: the bonus box takes the store box's place, or the whole row
  // closes.
  if (replaceWithBonusRewardBox)
    StartCoroutine(AnimateStoreBoxReplace(delayBeforeStoreBoxRemoval));
  else
    StartCoroutine(AnimateStoreBoxRemoval(delayBeforeStoreBoxRemoval));
}

// The action is taken by value because the coroutine outlives the call. A reference to the
// caller's lambda would dangle by the next frame.
engine::Routine DailyRewardSequence::NextFrameThen(Action action) {
  co_await engine::NextFrame{};
  if (action) action();
}

// Slides the store box out and fades it as the slide begins. The end of the fade, not of the
// slide, reports the daily reward as finished and brings in the bonus box.
engine::Routine DailyRewardSequence::AnimateStoreBoxReplace(float delay) {
  co_await engine::WaitForSeconds{delay};
  engine::Ref<DailyRewardSequence> self(this);
  PlayStoreBoxSlideRight(
      [self] {
        if (!self) return;
        self->PlayStoreBoxFadeOut({}, [self] {
          if (!self) return;
          if (self->BoxState() == BonusRewardBoxState::Daily && self->OnDailyRewardAnimationComplete)
            self->OnDailyRewardAnimationComplete();
          // self is tested again because the listener just called may have removed this sequence.
          BonusRewardSequence* bonus = self ? self->bonus_.get() : nullptr;
          if (!self || !bonus) return;
          engine::Ref<BonusRewardSequence> bonusRef(bonus);
          // A handler already set is kept and called first, then the blocker comes down. The
          // wrapper clears the slot after one run, so a later entry does not call it again.
          Action before = bonus->OnStoreBoxEntryComplete;
          bonus->OnStoreBoxEntryComplete = [self, bonusRef, before] {
            if (before) before();
            if (self) SetActive(self->clickBlockerGO, false);
            if (bonusRef) bonusRef->OnStoreBoxEntryComplete = nullptr;
          };
          // Called after the handler is in place, so the end of the entry cannot be missed.
          bonus->PlayBonusRewardEntry(self->BoxState());
        });
      },
      {});
}

// Closes the row for good: the fade and the vertical collapse both start with the slide, and the
// end of the collapse finishes the reveal.
engine::Routine DailyRewardSequence::AnimateStoreBoxRemoval(float delay) {
  co_await engine::WaitForSeconds{delay};
  engine::Ref<DailyRewardSequence> self(this);
  PlayStoreBoxSlideRight(
      [self] {
        if (!self) return;
        self->PlayStoreBoxFadeOut({}, {});
        self->PlayLayoutElementVerticalScaleDown({}, [self] {
          if (!self) return;
          // After a bonus the back blocker goes and the bonus listener is told. After a daily
          // reward only the daily listener is.
          if (self->BoxState() != BonusRewardBoxState::Daily) {
            SetActive(self->backBlockerGO, false);
            if (BonusRewardSequence* bonus = self->bonus_.get(); bonus && bonus->OnAnimationComplete)
              bonus->OnAnimationComplete();
          } else if (self->OnDailyRewardAnimationComplete) {
            self->OnDailyRewardAnimationComplete();
          }
          if (!self) return;
          // Clicks are let through again only after the listener has run. The row is then switched
          // off, and Reset is what switches it on again.
          SetActive(self->clickBlockerGO, false);
          SetActive(self->layoutElementGO, false);
        });
      },
      {});
}

// Plays one step of the reveal and, where a shadow tween is given, its echo. start and complete
// belong to the main tween alone, so a shadow never moves the sequence on.
void DailyRewardSequence::Step(TweenBase* tween, TweenBase* shadow, Action start, Action complete) {
  if (tween) {
    tween->Play(Parts::OrNothing(std::move(start)), Parts::OrNothing(std::move(complete)), true);
  } else {
    // A missing tween still moves the row on, so the reveal never waits for good.
    if (start) start();
    // Without a tween both callbacks run inside this call, start before complete. If
    // suitcaseJumpUp1 were missing, the turn and then the fall would be set off before
    // PlaySuitcaseJumpUp1 returns.
    if (complete) complete();
  }
  if (!shadow) return;
  // A delayed call bound to the shadow, not a routine of the sequence: a reset lets a shadow
  // already on its way play, as its suitcase did.
  engine::Ref<TweenBase> later(shadow);
  // The shadow follows shadowDelay behind its object. The tween is looked up again when the call
  // fires, as it may be gone by then.
  engine::Tweens::DelayedCall(shadow->gameObject(), shadowDelay, [later] {
    if (TweenBase* s = later.get()) s->Play();
  });
}

// In this and the following wrappers a runs when the step starts and b when it completes, and
// either may be empty.
void DailyRewardSequence::PlaySuitcasePreJumpSquish1(Action a, Action b) {
  Step(suitcasePreJumpSquish1.get(), suitcaseShadowPreJumpSquish1.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseJumpUp1(Action a, Action b) {
  Step(suitcaseJumpUp1.get(), suitcaseShadowJumpUp1.get(), std::move(a), std::move(b));
}
// The turn in the air has no shadow tween, so nullptr makes Step stop after the main tween.
void DailyRewardSequence::PlaySuitcaseMidairRotate1(Action a, Action b) {
  Step(suitcaseMidairRotate1.get(), nullptr, std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseFallDown1(Action a, Action b) {
  Step(suitcaseFallDown1.get(), suitcaseShadowFallDown1.get(), std::move(a), std::move(b));
}
// The hop loop hangs on both callbacks of this step: a schedules the next hop and b marks the
// suitcase as grounded.
void DailyRewardSequence::PlaySuitcasePostLandSquish1(Action a, Action b) {
  Step(suitcasePostLandSquish1.get(), suitcaseShadowPostLandSquish1.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcasePreJumpSquish2(Action a, Action b) {
  Step(suitcasePreJumpSquish2.get(), suitcaseShadowPreJumpSquish2.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseJumpUp2(Action a, Action b) {
  Step(suitcaseJumpUp2.get(), suitcaseShadowJumpUp2.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseMidairRotate2(Action a, Action b) {
  Step(suitcaseMidairRotate2.get(), nullptr, std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseFallDown2(Action a, Action b) {
  Step(suitcaseFallDown2.get(), suitcaseShadowFallDown2.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcasePostLandSquish2(Action a, Action b) {
  Step(suitcasePostLandSquish2.get(), suitcaseShadowPostLandSquish2.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcasePreBurstSquish(Action a, Action b) {
  Step(suitcasePreBurstSquish.get(), suitcaseShadowPreBurstSquish.get(), std::move(a), std::move(b));
}
// Its completion is the one that calls Burst, so this step decides how long the suitcase shakes.
void DailyRewardSequence::PlaySuitcasePreBurstHorizontalVibrate(Action a, Action b) {
  Step(suitcasePreBurstHorizontalVibrate.get(), suitcaseShadowPreBurstHorizontalVibrate.get(), std::move(a),
       std::move(b));
}
// Here the echo is the reward's own shadow, which Reset has made transparent and which fades in
// after the reward.
void DailyRewardSequence::PlayRewardFadeIn(Action a, Action b) {
  Step(rewardFadeIn.get(), rewardShadowFadeIn.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseMoveLeft(Action a, Action b) {
  Step(suitcaseMoveLeft.get(), suitcaseShadowMoveLeft.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlayRewardMoveRight(Action a, Action b) {
  Step(rewardMoveRight.get(), rewardShadowMoveRight.get(), std::move(a), std::move(b));
}
void DailyRewardSequence::PlaySuitcaseWobbleInertia(Action a, Action b) {
  Step(suitcaseWobbleInertia.get(), nullptr, std::move(a), std::move(b));
}
void DailyRewardSequence::PlayRewardWobbleInertia(Action a, Action b) {
  Step(rewardWobbleInertia.get(), nullptr, std::move(a), std::move(b));
}
// Both endings pass their work as a, so the fade begins with the slide and does not wait for its
// end.
void DailyRewardSequence::PlayStoreBoxSlideRight(Action a, Action b) {
  Step(storeBoxSlideRight.get(), nullptr, std::move(a), std::move(b));
}
void DailyRewardSequence::PlayStoreBoxFadeOut(Action a, Action b) {
  Step(storeBoxFadeOut.get(), nullptr, std::move(a), std::move(b));
}
// Its completion ends the removal, so b is where the listeners are told and the row is switched
// off.
void DailyRewardSequence::PlayLayoutElementVerticalScaleDown(Action a, Action b) {
  Step(layoutElementVerticalScaleDown.get(), nullptr, std::move(a), std::move(b));
}

}  // namespace game
