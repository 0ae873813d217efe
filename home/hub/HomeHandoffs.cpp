/*
 * Carries the home screen from a finished level through its follow-up steps as a chain of
 * coroutines. PlaneTravelUpdate refreshes the travel bar and starts the routine, which waits for
 * the popup count to reach zero, plays the celebration if the player data asks for it, and goes on
 * through ShowStarterPopup to CheckAndGrantProgressReward. A branch that skips a step still calls
 * the next one, so the chain does not stall. The steps share HomeSceneCode's popup count, raised
 * while one of them covers the screen, and the flags that tell other callers how far the chain has
 * got.
 */
#include "home/hub/HomeHandoffs.h"

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/startup/AppManager.h"
#include "app/store/StarterBundle.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "home/hub/HomeSceneCode.h"
#include "home/travel/BackgroundChanger.h"
#include "home/travel/LevelCompleteHomeSequence.h"
#include "home/travel/TravelProgressBar.h"
#include "level/game/LevelHandler.h"
#include "platform/settings/SettingsStore.h"
#include "tween/sequences/ButtonSequence.h"

namespace game {

namespace {

PlayerData* Data() {
  PlayerManager* economy = PlayerManager::instance.get();
  return economy ? &economy->Data() : nullptr;
}

bool LevelCompleteFlag() {
  PlayerData* data = Data();
  return data && data->ShouldShowLevelCompleteAnimation();
}

// Without a home controller the count reads as zero, so a wait on it ends instead of hanging.
int OpenPopups() {
  HomeSceneCode* home = HomeSceneCode::i.get();
  return home ? home->popupOpenedCount : 0;
}

void CountPopup(bool opened) {
  if (HomeSceneCode* home = HomeSceneCode::i.get()) home->TogglePopupStatusBool(opened);
}

// The search starts at the object itself and climbs, so the nearest sequence wins; a null object
// gives null.
ButtonSequence* SequenceAbove(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (auto* sequence = t->gameObject()->GetComponent<ButtonSequence>()) return sequence;
  return nullptr;
}

}  // namespace

void HomeHandoffs::Awake() {
  if (TravelProgressBar* bar = planeTravel.get()) bar->InitialSliderValuesSetup();
  CheckLevelCount();
}

void HomeHandoffs::CheckLevelCount() {
  // Zero means not counted yet. The count is static, so it outlives this object and a later home
  // scene skips the request.
  if (AppManager::levelCount == 0) {
    // The answer may come after this object is gone: the count is stored either way, but the bar
    // is touched only through a live reference.
    engine::Ref<HomeHandoffs> self(this);
    LevelHandler::GetLevelCount([self](int count) {
      AppManager::levelCount = count;
      if (HomeHandoffs* handoffs = self.get()) handoffs->DetermineProgressStatus();
    });
    return;
  }
  DetermineProgressStatus();
}

// With 200 levels, level 200 shows the bar; at level 201 it shows only while the celebration flag
// is still set.
void HomeHandoffs::DetermineProgressStatus() {
  // Past the last shipped level the bar shows only for the last level's celebration.
  if (LevelHandler::GetCurrentLevel() > AppManager::levelCount)
    TogglePlaneTravel(LevelCompleteFlag());
  else
    TogglePlaneTravel(true);
}

void HomeHandoffs::TogglePlaneTravel(bool status) {
  if (TravelProgressBar* bar = planeTravel.get()) bar->gameObject()->SetActive(status);
}

void HomeHandoffs::UpdateSlider(const std::string& calledBy) {
  engine::Debug::Log("<color=Green>UPDATING SLIDER</color>: Requested by " + calledBy);
  // Pending layout is forced through first, so any size the bar's set-up reads is current.
  engine::Canvas::ForceUpdateCanvases();
  if (TravelProgressBar* bar = planeTravel.get()) bar->SetupSlider();
}

void HomeHandoffs::PlaneTravelUpdate() {
  // A celebration under way keeps its bar and its routine: cut off, it would leave its popup
  // counted and the chain waiting for ever.
  if (levelCompleteRunning_) return;
  if (TravelProgressBar* bar = planeTravel.get()) bar->SetupSlider();
  // Without this, an earlier routine still waiting on popups would run the chain a second time.
  StopCoroutine(animationHandler);
  // Both flags change before the routine starts: StarterOfferPending stays true without a gap, and
  // the routine's own clearing is not overwritten.
  travelSetUp_ = true;
  starterOfferPending_ = true;
  animationHandler = StartCoroutine(LevelCompleteAnimationHandler());
}

engine::Routine HomeHandoffs::LevelCompleteAnimationHandler() {
  co_await engine::WaitWhile{[] { return OpenPopups() > 0; }};
  // Fetched after the wait, which can last long enough for any of these to change or go away.
  PlayerData* data = Data();
  LevelCompleteHomeSequence* sequence = levelCompleteHomeSequence.get();
  TravelProgressBar* bar = planeTravel.get();
  if (!data || !data->ShouldShowLevelCompleteAnimation() || !sequence || !bar) {
    starterOfferPending_ = false;
    ShowStarterPopup();
    co_return;
  }
  CountPopup(true);
  // Stored at once, so the celebration plays once even if the app closes during it.
  data->SetShouldShowLevelCompleteAnimation(false);
  if (HomeSceneCode* home = HomeSceneCode::i.get())
    if (home->PlayButton)
      if (ButtonSequence* attention = SequenceAbove(home->PlayButton->gameObject()))
        attention->StopAnimations();
  // Raised before Play, so that a callback arriving at once is not overwritten, which would leave
  // the wait below without an end.
  levelCompleteRunning_ = true;
  engine::Ref<HomeHandoffs> self(this);
  sequence->Reset();
  sequence->Play(bar->GetSegmentPlayerIsOn(), bar->BannerTextDuringAnimation(),
                 bar->AreWeGoingToNewLocation(), [self] {
                   if (HomeHandoffs* handoffs = self.get()) handoffs->levelCompleteRunning_ = false;
                 });
  co_await engine::WaitWhile{[this] { return levelCompleteRunning_; }};
  engine::Debug::Log("anim callback");
  // Gives back the count taken before the celebration; the starter popup takes its own.
  CountPopup(false);
  starterOfferPending_ = false;
  ShowStarterPopup();
}

void HomeHandoffs::ShowStarterPopup() {
  // With no stored time the offer counts as cooled and the remaining time is not asked for.
  // Exactly zero ticks left still counts as waiting.
  const bool cooled =
      !platform::Prefs::HasKey("starterPackLastShown") || StarterBundle::TimeToNextAutoPopup().ticks < 0;
  if (!StarterBundle::ShouldShow() || !cooled) {
    CheckAndGrantProgressReward();
    return;
  }
  // Stored and saved before the popup opens, so the time is kept even if the app closes while the
  // offer is up.
  platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
  platform::Prefs::Save();
  CountPopup(true);
  engine::GameObject* popup = PopupService::ShowStarterPopup();
  // No offer to show: its count is given back and the chain goes on.
  if (!popup) {
    CountPopup(false);
    CheckAndGrantProgressReward();
    return;
  }
  // This handle is not kept, so the StopCoroutine in PlaneTravelUpdate does not reach this wait;
  // the reward lock keeps two chains from both granting.
  StartCoroutine(AfterStarterPopup(engine::Ref<engine::GameObject>(popup)));
}

// The popup's destruction is the signal: its reference reads false from then on, however it was
// closed.
engine::Routine HomeHandoffs::AfterStarterPopup(engine::Ref<engine::GameObject> popup) {
  // Closed by its back control, a purchase or the offer's end, it gives its count back itself.
  co_await engine::WaitWhile{[popup] { return static_cast<bool>(popup); }};
  CheckAndGrantProgressReward();
}

void HomeHandoffs::CheckAndGrantProgressReward() {
  // The lock is taken by the first call whether or not a reward is waiting, and nothing in this
  // class releases it.
  if (checkRewardLock) return;
  checkRewardLock = true;
  if (TravelProgressBar* bar = planeTravel.get()) bar->GrantRewardsFlow();
}

bool HomeHandoffs::IsRewardWaiting() const {
  const TravelProgressBar* bar = planeTravel.get();
  return bar && bar->IsRewardWaiting();
}

}  // namespace game
