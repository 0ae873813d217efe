/*
 * Runs the offer from opening to exactly one of two callbacks. Setup stores both and shows the
 * dialog only if a rewarded video is ready; otherwise it declines on the spot. A watched video
 * runs onWatchAd with the add-on, while the other ways out go through Decline. waitingForVideo_
 * spans the time between asking for the video and its result.
 */
#include "home/suitcase/ExtraCoins.h"

#include <string>
#include <utility>

#include "app/ads/AdManager.h"
#include "app/popups/PopupService.h"

namespace game {

namespace {

std::string Coins(int amount) { return std::to_string(amount) + " COINS"; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void ExtraCoins::Setup(const SuitcaseReward& playReward, const SuitcaseReward& addon, WatchedAction watched,
                       std::function<void()> noThanks) {
  reward = playReward;
  rewardAddon = addon;
  onWatchAd = std::move(watched);
  onNoThanks = std::move(noThanks);
  AdManager* ads = AdManager::i.get();
  // With no video to offer, noThanks runs before Setup returns, so the caller must be ready for it
  // by then.
  if (!ads || !ads->IsAdReady(AdId::RV, true)) {
    Decline();
    return;
  }
  gameObject()->SetActive(true);
  SetActive(popup, true);
  if (engine::Text* text = rewardAmountText.get()) text->SetText(Coins(reward.FirstCount()));
  if (engine::Text* text = upgradeRewardAmountText.get())
    text->SetText(Coins(reward.FirstCount() + rewardAddon.FirstCount()));
}

void ExtraCoins::onClick_WatchAd() {
  AdManager* ads = AdManager::i.get();
  if (!ads || waitingForVideo_) return;
  SetActive(popup, false);
  waitingForVideo_ = true;
  // The video may outlast this object, so the callback holds a Ref and checks it before touching
  // anything.
  engine::Ref<ExtraCoins> self(this);
  ads->ShowRewardedVideo(
      AdId::RV, "checkpoint",
      [self](int result) {
        ExtraCoins* offer = self.get();
        if (!offer) return;
        offer->waitingForVideo_ = false;
        if (result != AdResponses::Success) {
          SetActive(offer->popup, true);
          PopupService::ShowPopup(kStoppedTitle, kStoppedMessage);
          return;
        }
        if (offer->onWatchAd) offer->onWatchAd(offer->rewardAddon);
        // Both actions are dropped, so a close during the short wait before hiding finds nothing
        // left to run.
        offer->onWatchAd = nullptr;
        offer->onNoThanks = nullptr;
        offer->StartCoroutine(offer->HideAfter(0.05f));
      },
      {}, -1);
}

engine::Routine ExtraCoins::HideAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  OnCloseImmediate();
}

void ExtraCoins::onClick_NoThanks() { Decline(); }

void ExtraCoins::onClose() {
  // Closing without a choice is declining: the suitcase must go on either way.
  if (!waitingForVideo_) Decline();
}

void ExtraCoins::Decline() {
  // Taking the action out of its field first means a second Decline runs nothing.
  std::function<void()> declined = std::exchange(onNoThanks, nullptr);
  onWatchAd = nullptr;
  if (declined) declined();
  OnCloseImmediate();
}

void ExtraCoins::OnCloseImmediate() { gameObject()->SetActive(false); }

}  // namespace game
