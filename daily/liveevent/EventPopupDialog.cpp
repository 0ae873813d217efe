/*
 * Builds and runs the interface of a live word-collecting event: an icon with a countdown, the
 * event popup, the win popup and the animations between them. Build makes the object tree with
 * icon and popups hidden and stores references that later methods test before use. Texts come from
 * Fill, and the Display methods show a popup and, for the event popup, choose what its close
 * button does. A claim is a chain of callbacks and coroutines from ClaimReward to LastCoinArrived,
 * ending in coinRewardsEndEvent, whose listener pays. Progress and status live in EventManager,
 * which is asked afresh each time.
 */
#include "daily/liveevent/EventPopupDialog.h"

#include <algorithm>
#include <cmath>

#include "app/economy/PlayerManager.h"
#include "app/economy/Timer.h"
#include "app/extensions/IntExtensions.h"
#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "app/startup/HomeServices.h"
#include "app/ui/UiKit.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/EventTimeLeft.h"
#include "daily/liveevent/LiveOpEventUpdate.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tween/grant/GrantPieces.h"
#include "tween/settings/TweenRecipes.h"
#include "tween/ui/RandomizePositionsInCircle.h"

namespace game {

// Shared by all dialogs, not held per instance. While it is false, ShowUpdatedPopup ignores taps
// on the badge.
bool EventPopupDialog::EventButtonEnabled = true;

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// The constant exists for its initialiser, which hands StaticState a function that puts the flag
// back to true. Being static, the flag would otherwise keep its last value when a dialog is
// destroyed and built again.
const bool kRegistered =
    engine::StaticState::Register("EventPopupDialog", [] { EventPopupDialog::EventButtonEnabled = true; });

// Keeps the slider's range at least 1 wide and the value inside it. A goal of 0 gives a range of 0
// to 1 with the value at 0, and 12 words of 10 show as a full bar of 10.
void SetBar(engine::Slider* slider, int value, int max) {
  if (!slider) return;
  slider->maxValue = static_cast<float>(std::max(max, 1));
  slider->SetValue(static_cast<float>(std::clamp(value, 0, std::max(max, 1))));
}

void Write(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Negative once the end has passed. Text that can't be parsed counts as the earliest possible
// date, so the result is hugely negative and the event is taken as over, not as endless.
engine::TimeSpan LeftUntil(const std::string& endTime) {
  const engine::DateTime end = engine::DateTime::ParseStored(endTime).value_or(engine::DateTime::MinValue());
  return end - engine::Clock::Now();
}

// Moves a point by dx and dy counted in kUnit, leaving z alone, so the flight steps below can be
// written as small fractions such as 0.1.
engine::Vector3 Offset(engine::Vector3 at, float dx, float dy) {
  return {at.x + dx * EventPopupDialog::kUnit, at.y + dy * EventPopupDialog::kUnit, at.z};
}

}  // namespace

// ---- The scene's pieces ----

EventPopupDialog* EventPopupDialog::Build(engine::GameObject* canvas, engine::Vector2 iconCentre) {
  engine::GameObject* root = Kit::Rect("EventPopupDialog", canvas, {540, 960}, {1080, 1920});
  auto* dialog = root->AddComponent<EventPopupDialog>();
  // The default hook tells the home screen whether a popup is open. The dialog calls it with false
  // when the enrolment flight has landed and when a claim has been paid.
  dialog->togglePopupStatus = [](bool open) { HomeServices::TogglePopupStatusBool(open); };

  // The icon: a badge with the words to collect and the prize, the progress and the countdown.
  engine::GameObject* icon = Kit::Rect("EventIcon", root, iconCentre, {210, 280});
  // Under the badge, the words collected as a bar that fills from the left.
  Kit::Panel("ProgressTrack", icon, {iconCentre.x, iconCentre.y - 70}, {170, 24}, Kit::PanelKind::Track);
  engine::Image* ring =
      Kit::Picture("Progress", icon, {iconCentre.x, iconCentre.y - 70}, {156, 14}, "", UiStyle::kGold);
  // A filled image shows only the part given by its fill amount, from 0 to 1, so progress is drawn
  // without resizing the bar.
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Horizontal;
  ring->SetFillAmount(0);
  engine::Button* badge = Kit::MakeButton("Badge", icon, {iconCentre.x, iconCentre.y + 25}, {160, 160},
                                          Kit::ButtonKind::Secondary, "");
  // The button listeners hold this reference, not the raw pointer, and test it on each tap, so a
  // tap that outlives the dialog does nothing.
  engine::Ref<EventPopupDialog> self(dialog);
  badge->onClick.AddListener([self] {
    if (EventPopupDialog* d = self.get()) d->ShowUpdatedPopup();
  });
  dialog->iconWordToCollectText =
      Kit::Label("Words", icon, {iconCentre.x, iconCentre.y + 68}, 150, Role::Heading, "", UiStyle::kOnDark);
  Kit::Label("WordsCaption", icon, {iconCentre.x, iconCentre.y + 22}, 150, Role::Caption, "WORDS",
             UiStyle::kOnDark);
  Kit::Picture("Coin", icon, {iconCentre.x - 40, iconCentre.y - 22}, {36, 36}, "coin");
  dialog->iconPrizeText = Kit::Label("Prize", icon, {iconCentre.x + 18, iconCentre.y - 22}, 90, Role::Caption,
                                     "", UiStyle::kOnDark);
  engine::Image* timerPill =
      Kit::Panel("TimerPill", icon, {iconCentre.x, iconCentre.y - 115}, {200, 54}, Kit::PanelKind::Pill);
  dialog->iconTimer = Kit::Label("Timer", timerPill->gameObject(), {iconCentre.x, iconCentre.y - 115}, 180,
                                 Role::Caption, "", UiStyle::kOnDark);
  // The same image is also given to LiveOpEventUpdate further down, so both components write the
  // fill of one bar.
  dialog->iconProgressImage = ring;
  dialog->eventIcon = icon;
  // Hidden until ActivateIcon, or the end of the enrolment flight, shows it.
  icon->SetActive(false);

  // The event popup.
  Kit::DialogParts popup = Kit::Dialog("EventPopup", root, {540, 960}, {920, 1180}, "WORD COLLECTION");
  dialog->headerImage = Kit::Picture("HeaderImage", popup.body, {540, 1300}, {852 * 0.95f, 300 * 0.95f}, "");
  dialog->timeRemainingText =
      Kit::Label("TimeLeft", popup.body, {540, 1110}, 800, Role::Heading, "", UiStyle::kInk);
  dialog->wordToCollectText = Kit::Label("Words", popup.body, {540, 980}, 800, Role::Heading, "",
                                         UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  dialog->prizeText = Kit::Label("Prize", popup.body, {540, 830}, 800, Role::Body, "", UiStyle::kInk,
                                 engine::TextAnchor::MiddleCenter, 2);
  dialog->progressSlider = Kit::ProgressBar("Progress", popup.body, {540, 700}, {700, 60});
  dialog->sliderText = Kit::Label("Count", popup.body, {540, 700}, 600, Role::Caption, "", UiStyle::kOnDark);
  engine::Button* close =
      Kit::MakeButton("CloseButton", popup.body, {540, 520}, {420, 130}, Kit::ButtonKind::Primary, "OK");
  // What closing does isn't fixed here: CloseEventPopup runs the action stored by whichever
  // Display method opened the popup last.
  close->onClick.AddListener([self] {
    if (EventPopupDialog* d = self.get()) d->CloseEventPopup();
  });
  dialog->eventPopup = popup.root;
  popup.root->SetActive(false);

  // The win popup.
  Kit::DialogParts win = Kit::Dialog("EventWinPopup", root, {540, 960}, {920, 1100}, "YOU DID IT!");
  dialog->winHeaderImage = Kit::Picture("HeaderImage", win.body, {540, 1260}, {852 * 0.95f, 300 * 0.95f}, "");
  Kit::Label("Caption", win.body, {540, 1060}, 800, Role::Heading, "Every word collected!", UiStyle::kInk);
  dialog->winProgressSlider = Kit::ProgressBar("Progress", win.body, {540, 940}, {700, 60});
  dialog->winSliderText = Kit::Label("Count", win.body, {540, 940}, 600, Role::Caption, "", UiStyle::kOnDark);
  dialog->winPrizeText =
      Kit::Counter("Prize", win.body, {540, 800}, {360, 100}, "coin", "", UiStyle::kOnDark).value;
  engine::Button* collect =
      Kit::MakeButton("CollectButton", win.body, {540, 600}, {420, 130}, Kit::ButtonKind::Primary, "COLLECT");
  collect->onClick.AddListener([self] {
    if (EventPopupDialog* d = self.get()) d->ClaimReward();
  });
  dialog->collectPrizeButton = collect;
  // The group lets the whole popup fade as one. ClaimSequence sets its alpha back to 1 after the
  // fade, as the same popup is shown for later wins.
  win.root->AddComponent<engine::CanvasGroup>();
  dialog->winEventPopup = win.root;
  win.root->SetActive(false);

  // The claim's pieces: the pile of coins with the prize, which rises and grows, then shrinks
  // with a burst; the "+" pop above it; the coins, scattered round it, each flying its own
  // curve into the coin bar.
  using R = TweenRecipes;
  R::AddFade(win.root, win.root, R::FadeTo(0, 0.25f), "WinPopupFadeOut");
  engine::Image* pile = Kit::Picture("DupeCoinsImage", root, {540, 960}, {300, 300}, "coins");
  Kit::Label("Prize", pile->gameObject(), {540, 960}, 260, Role::Number, "", UiStyle::kOnDark);
  // The order of these two scale tweens matters: TweenSetup takes the first scale component on the
  // pile as the shrink and the second as the grow. Swapped, the pile would vanish at the start of
  // the claim and swell at its end.
  R::AddScale(pile->gameObject(), pile->gameObject(), R::ScaleTo(0, 0.3f, easeInBack), "Shrink");
  R::AddScale(pile->gameObject(), pile->gameObject(), R::ScaleTo(1.3f, 0.4f, easeOutBack), "Grow");
  R::AddRise(pile->gameObject(), pile->gameObject(), R::Rise(120, 0.4f, easeOutQuad), "RiseUp");
  pile->gameObject()->SetActive(false);
  dialog->dupeCoinsImageGO = pile->gameObject();
  dialog->dupeCoinsBurstParticles = Kit::Burst("DupeCoinsBurst", root, {540, 1080}, Kit::BurstKind::Sparkle);
  AnimatedTextPopComponent* pop = GrantPieces::TextPop("TextPop", root, {540, 1300}, "+0");
  dialog->animatedTextPop = pop;
  const engine::Vector2 centre{540, 1080};
  engine::GameObject* paths = Kit::Rect("CoinPaths", root, centre, {600, 600});
  engine::GameObject* coins = Kit::Rect("Coins", root, centre, {600, 600});
  coins->AddComponent<RandomizePositionsInCircle>()->Setup({0, 0, 0}, 170, false);
  // The index doubles as the coin's identity: coin k starts k delays after the first, coin 0
  // starts the count-up and the last index ends the claim.
  for (int k = 0; k < 5; ++k)
    dialog->coinRewards.emplace_back(GrantPieces::Coin("Coin" + std::to_string(k), coins, paths, centre));
  dialog->coinsContainerT = coins;

  // The copy of the icon that flies home after the enrolment popup, with the words it brings.
  dialog->eventIconRef = [](engine::GameObject* parent) {
    engine::Image* pill = Kit::Panel("EventIconCopy", parent, {540, 980}, {220, 220}, Kit::PanelKind::Header);
    Kit::Label("Text", pill->gameObject(), {540, 980}, 200, Role::Caption, "", UiStyle::kOnDark,
               engine::TextAnchor::MiddleCenter, 2);
    return pill->gameObject();
  };

  // The badge that flies the words of a won level into the icon, from where the words popup
  // showed them.
  auto* update = root->AddComponent<LiveOpEventUpdate>();
  engine::Image* flying = Kit::Panel("FlyingProgress", root, {540, 1010}, {260, 130}, Kit::PanelKind::Pill);
  update->flyingProgressText =
      Kit::Label("Words", flying->gameObject(), {540, 1010}, 240, Role::Heading, "", UiStyle::kOnDark);
  auto* group = flying->gameObject()->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  // The badge flies over other controls, so it must not catch the taps meant for them.
  group->blocksRaycasts = false;
  update->flyingProgressIcon = flying->gameObject();
  update->flyingProgressGroup = group;
  flying->gameObject()->SetActive(false);
  engine::ParticleSystem* sparks =
      Kit::Burst("Sparks", icon, {iconCentre.x, iconCentre.y + 25}, Kit::BurstKind::Sparkle);
  sparks->gameObject()->SetActive(false);
  update->sparkParticles = sparks->gameObject();
  update->eventIcon = icon;
  update->iconProgressImage = ring;
  update->iconImage = badge->gameObject();
  dialog->eventUpdate = update;

  // Fully clear but still a raycast target, so while active it swallows taps without being seen.
  // It is added to the root after the popups, and the win flow turns it off before it shows a
  // popup that needs tapping.
  engine::Image* blocker = Kit::FullScreen("EventBlocker", root, UiStyle::kClear);
  blocker->raycastTarget = true;
  dialog->eventBlocker = blocker->gameObject();
  blocker->gameObject()->SetActive(false);
  return dialog;
}

// ---- Filling ----

void EventPopupDialog::Fill(const LiveEventProgress& progress, const std::string& timeLeft) {
  Write(timeRemainingText.get(), timeLeft);
  Write(wordToCollectText.get(), "Collect\n" + std::to_string(progress.MaxProgress) + " Words");
  Write(iconWordToCollectText.get(), std::to_string(progress.MaxProgress));
  const std::string coins = std::to_string(progress.CurrentEventData.coin_reward);
  Write(prizeText.get(), "Earn\n" + coins + " coins!");
  Write(iconPrizeText.get(), coins);
  SetBar(progressSlider.get(), progress.CurrentProgress, progress.MaxProgress);
  Write(sliderText.get(),
        std::to_string(progress.CurrentProgress) + "/" + std::to_string(progress.MaxProgress));
  if (engine::Image* header = headerImage.get()) {
    if (EventManager* events = EventManager::i.get()) header->SetSprite(events->GetHeaderSprite());
  }
}

// Prepares the enrolment popup but doesn't open it; DisplayEnrollPopup does. The time shown is the
// full length, so an event of 48 hours reads "48H 0M" whatever the clock says.
void EventPopupDialog::SetupPopup(const LiveEventProgress& progress) {
  Fill(progress, std::to_string(progress.CurrentEventData.length_hours) + "H 0M");
  ActivateIcon();
}

// Draws the old progress, not the current one, so that words just won are not shown before their
// animation adds them. With an old progress of 3 and a goal of 12 the bar fills to 0.25; a goal of
// 0 leaves it empty instead of dividing by zero.
void EventPopupDialog::UpdateIconProgress() {
  EventManager* events = EventManager::i.get();
  const LiveEventProgress* progress = events ? events->GetProgressData() : nullptr;
  engine::Image* fill = iconProgressImage.get();
  if (!progress || !fill) return;
  const int max = progress->MaxProgress;
  fill->SetFillAmount(max > 0 ? static_cast<float>(events->GetOldProgress()) / static_cast<float>(max) : 0.f);
}

// ---- The icon and its countdown ----

void EventPopupDialog::ActivateIcon() {
  engine::GameObject* icon = eventIcon.get();
  if (!icon) return;
  // The icon must be active before the activeInHierarchy test below, which then fails only if a
  // parent is inactive. In that case, or without an end time, the icon shows but no countdown or
  // expiry timer starts.
  icon->SetActive(true);
  EventManager* events = EventManager::i.get();
  // A later visit shows the icon without the popup: it fills its own words and prize.
  if (const LiveEventProgress* progress = events ? events->GetProgressData() : nullptr) {
    Write(iconWordToCollectText.get(), std::to_string(progress->MaxProgress));
    Write(iconPrizeText.get(), std::to_string(progress->CurrentEventData.coin_reward));
  }
  const std::string end = events ? events->GetInProgressExpirationTime() : std::string();
  if (!icon->activeInHierarchy() || end.empty()) return;
  endTimeString = end;
  const engine::TimeSpan left = LeftUntil(endTimeString);
  Write(iconTimer.get(), EventTimeLeft::Of(left).Text());
  if (PlayerManager* economy = PlayerManager::instance.get()) {
    // The running timer is stopped before a new one is set, since this method can run on each
    // visit and the event should expire once.
    economy->StopEventTimer();
    // The clamp keeps the cast to int in range: an end already passed gives 0 seconds, and 2e9 is
    // just under the largest 32-bit int.
    const double seconds = std::clamp(left.TotalSeconds(), 0.0, 2e9);
    engine::Ref<EventPopupDialog> self(this);
    economy->LiveOpsTimerSetup(static_cast<int>(seconds), engine::Clock::Now(),
                               [self](Timer&) { TimerExpired(self); });
  }
  StartCoroutine(CountDown());
}

// Rewrites the remaining time once a second from the stored end time, not by subtracting, so late
// frames add no drift. It waits before it writes because ActivateIcon has already shown the first
// value. Hiding the icon ends the loop at the next check, up to a second later.
engine::Routine EventPopupDialog::CountDown() {
  while (eventIcon && eventIcon->activeInHierarchy()) {
    co_await engine::WaitForSeconds{1.f};
    Write(iconTimer.get(), EventTimeLeft::Of(LeftUntil(endTimeString)).Text());
  }
}

void EventPopupDialog::DeactivateIcon() {
  if (engine::GameObject* icon = eventIcon.get()) icon->SetActive(false);
}

// Takes a reference, as the timer belongs to PlayerManager and can fire after the dialog is gone.
// The event is then still marked expired and its progress reset; only hiding the icon is skipped.
void EventPopupDialog::TimerExpired(engine::Ref<EventPopupDialog> dialog) {
  engine::Debug::Log("TIMER EXPIRED");
  if (EventManager* events = EventManager::i.get()) {
    // Reported first, while the status and progress are still those of the running event.
    events->HandleAnalyticCall("loss");
    events->SetStatus(LiveEventProgress::kExpired);
    events->ResetProgress();
  }
  if (EventPopupDialog* d = dialog.get()) d->DeactivateIcon();
}

// ---- The popups ----

void EventPopupDialog::DisplayEnrollPopup() {
  engine::Ref<EventPopupDialog> self(this);
  closeEventPopup = [self] {
    if (EventPopupDialog* d = self.get()) d->AnimateNewEvent();
  };
  if (engine::GameObject* popup = eventPopup.get()) popup->SetActive(true);
}

// Opens the same popup for an event already running, where closing just hides it. Setting the
// action on every opening keeps an earlier enrolment's flight from playing here.
void EventPopupDialog::DisplayPopup() {
  engine::Ref<EventPopupDialog> self(this);
  closeEventPopup = [self] {
    if (EventPopupDialog* d = self.get()) d->CloseEventDisplay();
  };
  if (engine::GameObject* popup = eventPopup.get()) popup->SetActive(true);
}

// The badge's tap handler. It refills everything from the current progress and the clock before
// showing the popup, and does nothing when no event is in progress.
void EventPopupDialog::ShowUpdatedPopup() {
  if (!EventButtonEnabled) return;
  EventManager* events = EventManager::i.get();
  const LiveEventProgress* progress = events ? events->GetProgressData() : nullptr;
  if (!progress) return;
  Fill(*progress, EventTimeLeft::Of(LeftUntil(progress->EndTime)).Text());
  DisplayPopup();
}

void EventPopupDialog::CloseEventPopup() {
  // Once: a second tap while the popup closes plays nothing again.
  std::function<void()> action = std::move(closeEventPopup);
  // A moved-from std::function is left in an unspecified state, so it is cleared explicitly. Doing
  // this before the call also means an action that stores a new close action doesn't have it
  // wiped.
  closeEventPopup = nullptr;
  if (action) action();
}

void EventPopupDialog::CloseEventDisplay() {
  if (engine::GameObject* popup = eventPopup.get()) popup->SetActive(false);
}

// Shows the goal on both sides of the count, such as "12/12" with a full bar, without reading the
// current progress. With no progress data it falls back to "0/0" and an empty bar, and with no
// EventManager to a prize of 0.
void EventPopupDialog::DisplayWinPopup() {
  EventManager* events = EventManager::i.get();
  const LiveEventProgress* progress = events ? events->GetProgressData() : nullptr;
  const int max = progress ? progress->MaxProgress : 0;
  Write(winPrizeText.get(), std::to_string(events ? events->GetCoinReward() : 0));
  Write(winSliderText.get(), std::to_string(max) + "/" + std::to_string(max));
  SetBar(winProgressSlider.get(), max, max);
  if (engine::Image* header = winHeaderImage.get(); header && events)
    header->SetSprite(events->GetHeaderSprite());
  if (engine::GameObject* popup = winEventPopup.get()) popup->SetActive(true);
}

void EventPopupDialog::ToggleBackgroundBlocker(bool on) {
  if (engine::GameObject* blocker = eventBlocker.get()) blocker->SetActive(on);
}

// ---- Animations ----

void EventPopupDialog::AnimateNewEvent() {
  ToggleBackgroundBlocker(true);
  CloseEventDisplay();
  AnimateEventClaim();
}

void EventPopupDialog::AnimateEventClaim() { StartCoroutine(FlyIconHome()); }

// Plays the icon copy's flight, about 1.9 seconds in all: 1.3 seconds of waits in this coroutine,
// then 0.6 seconds of chained moves. Each step looks the copy up again through its reference,
// because it can be destroyed during a wait or a tween.
engine::Routine EventPopupDialog::FlyIconHome() {
  // 1: the copy comes up, bounces twice and grows a little.
  if (!eventIconRef) co_return;
  engine::GameObject* made = eventIconRef(gameObject());
  eventIconCopy = made;
  made->SetActive(true);
  // The copy carries the enrolment popup's own words, such as "Collect" over "12 Words", read from
  // the label that Fill wrote.
  if (engine::Text* words = made->GetComponentInChildren<engine::Text>(true))
    words->SetText(wordToCollectText ? wordToCollectText->text() : std::string());
  engine::Ref<engine::GameObject> copy(made);
  const engine::Vector3 start = made->transform().position();
  // The four moves take 0.25, 0.15, 0.1 and 0.05 seconds, 0.55 in total, so the bounce has settled
  // before the one-second wait below ends and the squash begins.
  engine::Tweens::Move(made, Offset(start, 0, 1), 0.25f).SetOnComplete([copy] {
    engine::GameObject* c = copy.get();
    if (!c) return;
    engine::Tweens::Scale(c, {1.15f, 1.15f, 0}, 0.15f);
    engine::Tweens::Move(c, Offset(c->transform().position(), 0, -0.25f), 0.15f).SetOnComplete([copy] {
      engine::GameObject* b = copy.get();
      if (!b) return;
      engine::Tweens::Move(b, Offset(b->transform().position(), 0, 0.1f), 0.1f).SetOnComplete([copy] {
        if (engine::GameObject* a = copy.get())
          engine::Tweens::Move(a, Offset(a->transform().position(), 0, -0.05f), 0.05f);
      });
    });
  });
  co_await engine::WaitForSeconds{1.f};
  // 2 and 3: it squashes and stretches.
  if (copy) engine::Tweens::Scale(copy.get(), {1.25f, 1.f, 0}, 0.15f);
  // Slightly longer than the 0.15 second squash, so the stretch starts from its finished shape.
  co_await engine::WaitForSeconds{0.2f};
  if (copy) engine::Tweens::Scale(copy.get(), {1.15f, 1.75f, 0}, 0.2f);
  co_await engine::WaitForSeconds{0.1f};
  // 4 to 6: it shrinks and flies in from the icon's left, then lands on the icon.
  engine::GameObject* c = copy.get();
  engine::GameObject* icon = eventIcon.get();
  if (!c || !icon) co_return;
  const engine::Vector3 home = icon->transform().position();
  const engine::Vector3 half = icon->transform().localScale() * 0.5f;
  // The wait of 0.1 before this and the delay of 0.1 here add up to the 0.2 seconds the stretch
  // takes, so the two scalings don't overlap. Delay and shrink then last 0.6 seconds, as long as
  // the moves of 0.4, 0.1 and 0.1, so the copy reaches half the icon's scale just as it lands.
  engine::Tweens::Scale(c, {half.x, half.y, 0}, 0.5f).SetDelay(0.1f);
  engine::Ref<EventPopupDialog> self(this);
  // The icon's position is read once and captured, so all three moves aim at the same place.
  engine::Tweens::Move(c, Offset(home, -0.65f, 0.3f), 0.4f).SetOnComplete([self, copy, home] {
    engine::GameObject* step5 = copy.get();
    if (!step5) return;
    engine::Tweens::Move(step5, Offset(home, -0.75f, 0.2f), 0.1f).SetOnComplete([self, copy, home] {
      engine::GameObject* step6 = copy.get();
      if (!step6) return;
      engine::Tweens::Move(step6, home, 0.1f).SetOnComplete([self, copy] {
        EventPopupDialog* d = self.get();
        if (!d) return;
        // 7: the icon takes over, empty, with a burst of coins.
        if (engine::Image* fill = d->iconProgressImage.get()) fill->SetFillAmount(0);
        if (engine::GameObject* i = d->eventIcon.get()) {
          i->SetActive(true);
          Kit::Burst("CoinsBurst", i, Kit::CentreOf(i), Kit::BurstKind::Sparkle)->Play();
        }
        // The blocker is lowered and the popup reported closed only here, after the real icon has
        // taken over, so the screen can't be used in mid-flight.
        d->ToggleBackgroundBlocker(false);
        if (engine::GameObject* done = copy.get()) done->SetActive(false);
        if (d->togglePopupStatus) d->togglePopupStatus(false);
      });
    });
  });
}

// Starts the animation of newly won words, where difference is the number to add and winStatus
// tells whether the win popup should follow.
void EventPopupDialog::AnimateAddingProgress(int difference, bool winStatus) {
  StartCoroutine(AddingProgress(difference, winStatus));
}

engine::Routine EventPopupDialog::AddingProgress(int difference, bool winStatus) {
  ToggleBackgroundBlocker(true);
  co_await engine::WaitForSeconds{0.5f};
  engine::Ref<EventPopupDialog> self(this);
  // The win popup takes the taps the blocker kept from the screen.
  std::function<void()> win = [self] {
    if (EventPopupDialog* d = self.get()) {
      d->ToggleBackgroundBlocker(false);
      d->DisplayWinPopup();
    }
  };
  std::function<void(bool)> blocker = [self](bool on) {
    if (EventPopupDialog* d = self.get()) d->ToggleBackgroundBlocker(on);
  };
  if (LiveOpEventUpdate* update = eventUpdate.get()) {
    // The coroutine ends here with the blocker still up, so lowering it is left to the two
    // callbacks passed on. They are moved only on this path, which returns, so the code below can
    // still call them.
    update->AnimateAddingProgress(difference, winStatus, std::move(win), std::move(blocker));
    co_return;
  }
  // Without the animation the icon shows the new progress at once.
  if (EventManager* events = EventManager::i.get()) events->ResetProgress();
  UpdateIconProgress();
  blocker(false);
  if (winStatus) win();
}

// ---- The coin claim ----

namespace {

// Queues a clip with its volume and delay; without an AudioManager the claim goes on in silence.
void Sound(const char* clip, float volume, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, volume, delay, false, ""));
}

}  // namespace

// The one source of the amount, used both for the figures shown during the claim and for the coins
// paid at its end.
int EventPopupDialog::Prize() const {
  if (isTestingAnimations) return 500;
  EventManager* events = EventManager::i.get();
  return events ? events->GetCoinReward() : 0;
}

int EventPopupDialog::CoinCount() const {
  // As many coins fly as the container holds and the list has.
  const engine::GameObject* container = coinsContainerT.get();
  const int children = container ? container->transform().childCount() : 0;
  return std::min(children, static_cast<int>(coinRewards.size()));
}

// The time from the first coin's start to the last one's landing, taking the first flight's length
// for all. With 5 coins, a flight of 1 second and a delay of 0.1 it is 1 + 4 * 0.1 = 1.4 seconds.
// An empty list counts as no delay, not as a negative one.
float EventPopupDialog::GetTotalCoinAnimDuration() const {
  const TranslateTweenBase* first = coinsFlyToCoinBarIcon.empty() ? nullptr : coinsFlyToCoinBarIcon[0].get();
  const int count = static_cast<int>(coinRewards.size());
  return (first ? first->GetDuration() : 0.f) +
         delayBetweenCoins * static_cast<float>(std::max(count - 1, 0));
}

// Starts the claim. The collect button doubles as the lock: it is disabled here and enabled again
// when coinRewardsEndEvent fires, so a second tap in between returns at once.
void EventPopupDialog::ClaimReward() {
  engine::Button* button = collectPrizeButton.get();
  if (button && !button->interactable()) return;
  EventManager* events = EventManager::i.get();
  // Only an unclaimed win pays (the animation test pays its own 500).
  if (!isTestingAnimations && !(events && events->HasUnclaimedPrize())) return;
  // Outside the test events can't be null here, as the check above has returned without it. The
  // win is recorded before the animation starts, while the coins are paid after it.
  if (!isTestingAnimations) {
    events->HandleAnalyticCall("win");
    events->SetStatus(LiveEventProgress::kWin);
  }
  if (button) button->SetInteractable(false);
  engine::Ref<EventPopupDialog> self(this);
  // The listener has to remove itself, but its handle exists only once AddListener has returned.
  // The shared pointer lets the lambda capture the slot first and read it later. Left in place,
  // the listener would pay again on the next claim.
  auto handle = std::make_shared<engine::ListenerHandle>();
  *handle = coinRewardsEndEvent.AddListener([self, handle] {
    EventPopupDialog* d = self.get();
    if (!d) return;
    d->coinRewardsEndEvent.RemoveListener(*handle);
    if (engine::Button* b = d->collectPrizeButton.get()) b->SetInteractable(true);
    d->AwardCoinsToPlayer();
  });
  // The last claim's rise left the pile above its place, so without this each claim would start
  // higher.
  if (engine::GameObject* pile = dupeCoinsImageGO.get()) pile->transform().SetLocalPosition({0, 0, 0});
  // TweenSetup must come first: SettingsSetup aims the flights it collects and reads a flight's
  // length for the count-up.
  TweenSetup();
  SettingsSetup();
  StartCoroutine(ClaimSequence());
}

namespace {

template <class T>
engine::Ref<T> NthOf(const TweenObject& object, Tweenums::TweenType kind, std::size_t n) {
  std::vector<TweenBase*> all = object.GetTweensByType(kind);
  return n < all.size() ? engine::Ref<T>(static_cast<T*>(all[n])) : engine::Ref<T>();
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int k) {
  return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)].get() : nullptr;
}

void Play(TweenBase* tween) {
  if (tween) tween->Play();
}

}  // namespace

// Collects the tweens the claim will play. The lists are cleared first so that a second claim
// doesn't append to them, and they run parallel to coinRewards: the same k finds a coin and all
// its tweens.
void EventPopupDialog::TweenSetup() {
  coinsSpin.clear();
  coinsScaleUp.clear();
  coinsFlyToCoinBarIcon.clear();
  coinsFadeIn.clear();
  coinsFadeOut.clear();
  for (const engine::Ref<AnimatedCoinComponent>& ref : coinRewards) {
    AnimatedCoinComponent* coin = ref.get();
    if (!coin) {
      // Keep entry k with coin k.
      coinsSpin.emplace_back();
      coinsScaleUp.emplace_back();
      coinsFlyToCoinBarIcon.emplace_back();
      coinsFadeIn.emplace_back();
      coinsFadeOut.emplace_back();
      continue;
    }
    // Runs before the lookups below, which search the coin for its tweens.
    coin->SetupTweens();
    coinsSpin.push_back(NthOf<RotateTweenSO>(*coin, Tweenums::Rotate, 0));
    coinsScaleUp.push_back(NthOf<ScaleTweenSO>(*coin, Tweenums::Scale, 0));
    auto flight = NthOf<TranslateTweenBase>(*coin, Tweenums::Translate, 0);
    if (TranslateTweenBase* f = flight.get()) f->SetSplineTargets(coin->GetFlyTargetsContainer());
    coinsFlyToCoinBarIcon.push_back(flight);
    // Fade-in and fade-out are both alpha tweens and are told apart only by their order on the
    // coin.
    coinsFadeIn.push_back(NthOf<AlphaTween>(*coin, Tweenums::Alpha, 0));
    coinsFadeOut.push_back(NthOf<AlphaTween>(*coin, Tweenums::Alpha, 1));
  }
  if (engine::GameObject* pile = dupeCoinsImageGO.get()) {
    std::vector<ScaleTweenSO*> scales = pile->GetComponents<ScaleTweenSO>();
    dupeCoinsImageShrink = scales.empty() ? nullptr : scales[0];
    dupeCoinsImageGrow = scales.size() > 1 ? scales[1] : nullptr;
    dupeCoinsImageTranslateUp = pile->GetComponent<XYTranslateTween>();
  }
  if (engine::GameObject* popup = winEventPopup.get()) winPopupFadeOut = popup->GetComponent<AlphaTween>();
}

// Puts coins, texts and the coin bar into their starting state for one claim. The order counts:
// coins are scattered first, then each flight path is set to the coin's new place, and only then
// is the path's end moved to the coin bar.
void EventPopupDialog::SettingsSetup() {
  std::vector<engine::Transform*> spots;
  if (engine::GameObject* container = coinsContainerT.get()) {
    for (int k = 0; k < container->transform().childCount(); ++k)
      spots.push_back(container->transform().GetChild(k));
    if (auto* scatter = container->GetComponent<RandomizePositionsInCircle>()) scatter->Randomize(spots);
  }
  StoreBar* bar = storeBar.get();
  engine::Transform* landing = bar ? bar->GetBackgroundTransform() : nullptr;
  for (std::size_t k = 0; k < coinRewards.size(); ++k) {
    AnimatedCoinComponent* coin = coinRewards[k].get();
    if (!coin) continue;
    // Unseen until it sets off, upright, wherever the last claim left it.
    coin->gameObject()->transform().SetLocalScale({0, 0, 0});
    coin->ResetRotation();
    if (auto* group = coin->GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    coin->SetSortingOrder(frontSortingOrder, behindFrontSortingOrder);
    coin->SetFlyTargetsToThisPosition();
    // With no coin bar the path's end is left where the coin is; the flight still plays, and its
    // completion still moves the claim on.
    if (TranslateTweenBase* flight = At(coinsFlyToCoinBarIcon, static_cast<int>(k)); flight && landing)
      StartCoroutine(flight->SetLastTwoSplineTargetPositions(landing->position()));
  }
  // Kept for the whole claim, so the "+" text, the pile's label and the bar's count-up show the
  // same figure.
  prize_ = Prize();
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) {
    pop->SetText("+" + IntExtensions::ConvertToFormattedString(prize_, "{0:n0}"));
    // One above the coins' front order, so the text stays readable in front of them.
    pop->SetSortingOrder(frontSortingOrder + 1);
  }
  if (engine::GameObject* pile = dupeCoinsImageGO.get())
    if (auto* text = pile->GetComponentInChildren<engine::Text>(true)) text->SetText(std::to_string(prize_));
  if (bar) bar->SetTickerDuration(GetTotalCoinAnimDuration());
}

engine::Routine EventPopupDialog::ClaimSequence() {
  co_await engine::WaitForSeconds{0};
  engine::Ref<EventPopupDialog> self(this);
  // 1: the win popup fades out; then the blocker takes the screen.
  AlphaTween* fade = winPopupFadeOut.get();
  auto faded = [self] {
    EventPopupDialog* d = self.get();
    if (!d) return;
    d->ToggleBackgroundBlocker(true);
    if (engine::GameObject* popup = d->winEventPopup.get()) {
      popup->SetActive(false);
      // Whole again for the next event's win.
      if (auto* group = popup->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
    d->StartCoroutine(d->RiseAfter(d->delayBeforeStart));
  };
  auto atStart = [self] {
    // The previous claim shrank the pile to 0. Without this reset it would rise invisible and then
    // grow from nothing, not from its normal size.
    if (EventPopupDialog* d = self.get())
      if (engine::GameObject* pile = d->dupeCoinsImageGO.get()) pile->transform().SetLocalScale({1, 1, 1});
  };
  // A missing tween is skipped by calling its callbacks directly, as in the later stages.
  // Otherwise the chain would stop here, the end event would not fire and the prize would stay
  // unpaid.
  if (fade) {
    fade->Play(atStart, faded, true);
  } else {
    atStart();
    faded();
  }
}

// Shows the pile and starts the rise, with the grow launched from the rise's start callback so
// that both run together. The coins wait for the end of the grow, not of the rise.
engine::Routine EventPopupDialog::RiseAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  // 2: the pile rises and, as it starts, grows; once grown, the coins.
  if (engine::GameObject* pile = dupeCoinsImageGO.get()) pile->SetActive(true);
  engine::Ref<EventPopupDialog> self(this);
  auto grown = [self] {
    if (EventPopupDialog* d = self.get()) d->StartCoroutine(d->CoinsAfter(d->delayBeforeCoinStart));
  };
  auto startGrow = [self, grown] {
    EventPopupDialog* d = self.get();
    if (!d) return;
    if (ScaleTweenSO* g = d->dupeCoinsImageGrow.get())
      g->Play({}, grown, true);
    else
      grown();
  };
  if (XYTranslateTween* rise = dupeCoinsImageTranslateUp.get())
    rise->Play(startGrow, {}, true);
  else
    startGrow();
}

engine::Routine EventPopupDialog::CoinsAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  StartCoins();
}

engine::Routine EventPopupDialog::CoinAfter(int k, float delay) {
  co_await engine::WaitForSeconds{delay};
  FlyCoin(k);
}

void EventPopupDialog::StartCoins() {
  // 3: the "+" pop, then the coins one after another.
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) {
    pop->ToggleShow(true);
    pop->AnimateTextPop();
  }
  Sound("MagicSparkle", 0.3f, 0);
  Sound("CoinDrop", 0.6f, 0);
  const int count = CoinCount();
  // Coin k waits k times the delay, so coin 0 leaves first and the fifth leaves four delays later.
  for (int k = 0; k < count; ++k) StartCoroutine(CoinAfter(k, static_cast<float>(k) * delayBetweenCoins));
  // With no coins nothing would ever arrive, so the ending is run directly and the prize is still
  // paid.
  if (count == 0) LastCoinArrived();
}

// Starts one coin. Each tween is looked up by index and skipped if absent. A coin without a
// flight, even one whose object is gone, arrives at once, so the last index still ends the claim.
void EventPopupDialog::FlyCoin(int k) {
  // 4: the coin spins, shows and grows as it sets off.
  if (AnimatedCoinComponent* coin = At(coinRewards, k)) coin->gameObject()->SetActive(true);
  Play(At(coinsSpin, k));
  Play(At(coinsFadeIn, k));
  Play(At(coinsScaleUp, k));
  Sound("CoinFlipShimmer", 0.55f, 0.7f);
  TranslateTweenBase* flight = At(coinsFlyToCoinBarIcon, k);
  if (!flight) {
    CoinArrived(k);
    return;
  }
  engine::Ref<EventPopupDialog> self(this);
  // Registered before Play, so a flight that ends at once is not missed, and for one completion
  // only, as the same tween is played again in the next claim.
  flight->HandleOnCompleteEventOnce(
      [self, k] {
        if (EventPopupDialog* d = self.get()) d->CoinArrived(k);
      },
      true);
  flight->Play();
}

void EventPopupDialog::CoinArrived(int k) {
  // 5: the bar's icon sparkles (next frame) and pulses; the first coin starts the count-up.
  engine::Ref<StoreBar> bar = storeBar;
  engine::Tweens::DelayedCall(gameObject(), 0, [bar] {
    if (StoreBar* b = bar.get()) b->PlayIconParticles();
  });
  Play(At(coinsFadeOut, k));
  if (StoreBar* b = bar.get()) {
    b->PlayIconPulse();
    // This only animates the number on the bar; the player's balance changes later, in
    // AwardCoinsToPlayer.
    if (k == 0) b->TickCurrentNumber(prize_);
  }
  // The end is found by index, not by counting arrivals: with 5 coins it is the arrival of k = 4.
  // That relies on the coins landing in the order they left.
  if (k + 1 == CoinCount()) LastCoinArrived();
}

void EventPopupDialog::LastCoinArrived() {
  // 6 to 8: the pile shrinks with a burst; the prize is granted a moment after the last coin.
  engine::Ref<EventPopupDialog> self(this);
  // Both delays below count from this moment and don't wait for each other, so whether the pile
  // shrinks before or after the payment depends on the two delay fields.
  engine::Tweens::DelayedCall(gameObject(), delayAfterEnd, [self] {
    if (EventPopupDialog* d = self.get()) d->coinRewardsEndEvent.Invoke();
  });
  engine::Tweens::DelayedCall(gameObject(), delayBeforeDupeCoinsImageShrink, [self] {
    EventPopupDialog* d = self.get();
    if (!d) return;
    Sound("ShrinkImpulse", d->shrinkVolume, d->shrinkDelay);
    auto shrunk = [self] {
      EventPopupDialog* dialog = self.get();
      if (!dialog) return;
      Sound("Pecked", dialog->peckVolume, dialog->peckDelay);
      if (engine::ParticleSystem* burst = dialog->dupeCoinsBurstParticles.get()) burst->Play();
      if (engine::GameObject* pile = dialog->dupeCoinsImageGO.get()) pile->SetActive(false);
    };
    if (ScaleTweenSO* shrink = d->dupeCoinsImageShrink.get())
      shrink->Play({}, shrunk, true);
    else
      shrunk();
  });
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) pop->ResetText();
}

// True from the win popup's opening until the claim is paid. The popup's own state isn't enough,
// because it is hidden after the fade while the coins still fly; the disabled collect button
// covers that stretch.
bool EventPopupDialog::WinShownOrClaiming() const {
  const engine::GameObject* popup = winEventPopup.get();
  const engine::Button* button = collectPrizeButton.get();
  return (popup && popup->activeSelf()) || (button && !button->interactable());
}

// Pays the prize and gives the screen back. In the animation test the coins are still added, but
// no event is marked as claimed and no event id goes along.
void EventPopupDialog::AwardCoinsToPlayer() {
  EventManager* events = EventManager::i.get();
  // Read before the prize is marked as claimed, so the amount is that of the event being paid.
  const int prize = Prize();
  PlayerManager::ExtraData extra;
  if (!isTestingAnimations && events) {
    extra.emplace_back("liveop_id", std::to_string(events->GetInProgressId()));
    // The mark and the coins go into one save: a claim is never lost nor paid twice.
    events->MarkPrizeClaimed();
  }
  if (PlayerManager* economy = PlayerManager::instance.get())
    economy->AdjustCoins(prize, "liveop", "", isTestingAnimations ? nullptr : &extra);
  // Coins stay active after landing, so they are hidden here; FlyCoin activates them again in the
  // next claim.
  for (const engine::Ref<AnimatedCoinComponent>& coin : coinRewards)
    if (AnimatedCoinComponent* c = coin.get()) c->gameObject()->SetActive(false);
  // The screen is the player's again, and the win popup no longer covers it; a new event's
  // enrolment takes the screen itself.
  ToggleBackgroundBlocker(false);
  if (togglePopupStatus) togglePopupStatus(false);
  // Set before CheckCurrentEventStatus is called, and after the blocker is lowered: the check may
  // open a new event, and lowering the blocker later would undo what that event had put up.
  HomeServices::isValidForChecking = true;
  if (IHomeScreen* home = HomeServices::Current()) home->CheckCurrentEventStatus();
}

// If the dialog goes away in the middle of the collect flow, the flag in EventManager would
// outlive it and report a flow that nothing continues. Outside that flow nothing is touched.
void EventPopupDialog::OnDestroy() {
  EventManager* events = EventManager::i.get();
  if (!events || !events->CheckCollectFlowActive()) return;
  events->SetCollectFlowActive(false);
  events->RemoveGreatPopup();
}

}  // namespace game
