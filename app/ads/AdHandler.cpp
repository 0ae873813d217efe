/*
 * Drives a button that offers a rewarded video. Setup stores four callbacks and starts a ready
 * check, which reports loading and then ready or not ready; OnClick shows a video that is ready.
 * Its result code comes back later and either pays the reward or leads through Setup again,
 * reusing the stored callbacks. adLoaded remembers that a check succeeded, but the ad manager is
 * asked again before a video is shown.
 */
#include "app/ads/AdHandler.h"

#include <utility>

#include "app/ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "platform/settings/SettingsStore.h"

namespace game {
namespace {

// One home screen hook shared by all handlers. The owner is kept beside the function so that it is
// called only while that object exists.
struct HomeScreen {
  std::function<void(bool)> toggle;
  engine::Ref<engine::GameObject> owner;
};
HomeScreen home;

[[maybe_unused]] const bool kAdHandlerReset = engine::StaticState::Register("AdHandler", [] { home = {}; });

void TogglePopupStatus(bool open) {
  // The bonus video may end after the player left the home screen.
  if (home.toggle && home.owner) home.toggle(open);
}

std::string ActiveSceneName() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name : std::string();
}

bool RewardedVideoReady() {
  AdManager* ads = AdManager::i.get();
  return ads && ads->IsAdReady(AdId::RV, true);
}

void PreloadRewardedVideo() {
  if (AdManager* ads = AdManager::i.get()) ads->PreloadAd(AdId::RV);
}

// Runs for each result that comes back, successful or not.
void CountVideoSeen() {
  platform::Prefs::SetInt(AdHandler::kSeenKey, platform::Prefs::GetInt(AdHandler::kSeenKey, 0) + 1);
}

}  // namespace

void AdHandler::SetHomePopupStatus(std::function<void(bool)> togglePopupStatusBool,
                                   engine::GameObject* owner) {
  home.toggle = std::move(togglePopupStatusBool);
  home.owner = owner;
}

void AdHandler::Setup(Action readyCallback, Action waitCallback, Action notReadyCallback,
                      Action rewardPlayerCallback) {
  currentReadyCallback = std::move(readyCallback);
  currentWaitCallback = std::move(waitCallback);
  currentNotReadyCallback = std::move(notReadyCallback);
  currentRewardPlayerCallback = std::move(rewardPlayerCallback);
  Setup();
}

void AdHandler::Setup() {
  // A loaded ad needs no new check. A caller that wants one must clear adLoaded first, as the
  // failure paths below do.
  if (adLoaded) {
    AdIsReady(currentReadyCallback);
    return;
  }
  // One ready check at a time: a new one replaces the one still running.
  if (readyCheck_) StopCoroutine(readyCheck_);
  readyCheck_ = StartCoroutine(WaitForAdReady());
}

engine::Routine AdHandler::WaitForAdReady() {
  AdIsLoading(currentWaitCallback);
  // In the game scene one immediate check decides; the wait below is for other scenes.
  if (ActiveSceneName() == "Game") {
    HandleAdStatus();
    co_return;
  }
  for (int pauses = 0;; ++pauses) {
    // Up to eleven checks with ten pauses of 0.2 s between them, so the answer comes after about 2
    // seconds at the latest.
    if (RewardedVideoReady() || pauses == 10) break;
    co_await engine::WaitForSeconds{0.2f};
  }
  HandleAdStatus();
}

void AdHandler::HandleAdStatus() {
  if (RewardedVideoReady()) {
    adLoaded = true;
    AdIsReady(currentReadyCallback);
  } else {
    AdIsNotReady(currentNotReadyCallback);
  }
}

void AdHandler::OnClick(int continueAdsSeen) {
  if (!adLoaded) {
    // Only a preload is requested here; no new ready check starts, so the callbacks stay silent.
    PreloadRewardedVideo();
    engine::Debug::Log("NOT READY");
    return;
  }
  if (RewardedVideoReady()) {
    // With a ready video, a tap in a scene other than these two does nothing.
    const std::string scene = ActiveSceneName();
    if (scene == "Home") ShowBonusRV();
    if (scene == "Game") ShowContinueRV(continueAdsSeen);
    return;
  }
  // The video was lost since the check. The flag must be cleared before Setup, which would
  // otherwise report ready without looking.
  adLoaded = false;
  PreloadRewardedVideo();
  Setup();
}

void AdHandler::ShowBonusRV() {
  TogglePopupStatus(true);
  engine::Ref<AdHandler> self(this);
  // The manager is used without a test because OnClick comes here only after RewardedVideoReady
  // has found one.
  AdManager::i->ShowRewardedVideo(
      AdId::RV, "suitcase",
      [self](int result) {
        if (AdHandler* handler = self.get())
          handler->OnBonusResult(result);
        else {
          // The handler is gone, so no reward callback can run, but the video is still counted and
          // the popup opened above is closed, which keeps the home screen's count balanced.
          CountVideoSeen();
          TogglePopupStatus(false);
        }
      },
      {}, -1);
}

void AdHandler::OnBonusResult(int result) {
  CountVideoSeen();
  if (result != AdResponses::Success) {
    adLoaded = false;
    PreloadRewardedVideo();
    Setup();
  } else {
    // adLoaded stays true here, so the next Setup reports ready at once, and the following tap
    // finds out whether another video is there.
    RewardPlayer(currentRewardPlayerCallback);
  }
  TogglePopupStatus(false);
}

void AdHandler::ShowContinueRV(int continueAdsSeen) {
  engine::Ref<AdHandler> self(this);
  // Placements count from 1: with 0 videos seen the name is "morecards1", with 2 it is
  // "morecards3".
  AdManager::i->ShowRewardedVideo(
      AdId::RV, "morecards" + std::to_string(continueAdsSeen + 1),
      [self](int result) {
        if (AdHandler* handler = self.get())
          handler->OnContinueResult(result);
        else
          CountVideoSeen();
      },
      {}, -1);
}

void AdHandler::OnContinueResult(int result) {
  CountVideoSeen();
  // Cleared for success too, unlike in OnBonusResult, so another offer has to pass a new ready
  // check.
  adLoaded = false;
  if (result != AdResponses::Success) {
    PreloadRewardedVideo();
    Setup();
  } else {
    RewardPlayer(currentRewardPlayerCallback);
  }
}

void AdHandler::AdIsReady(const Action& callback) {
  adLoaded = true;
  if (callback) callback();
}
void AdHandler::AdIsNotReady(const Action& callback) {
  if (callback) callback();
}
void AdHandler::AdIsLoading(const Action& callback) {
  if (callback) callback();
}
void AdHandler::RewardPlayer(const Action& callback) {
  if (callback) callback();
}

}  // namespace game
