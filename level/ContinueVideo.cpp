#include "level/ContinueVideo.h"

#include "app/AdManagerVorna.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/ads/RewardedAds.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {
constexpr float kCheckStep = 0.2f;
}  // namespace

// The ad manager's one rewarded slot, so both load and show the same video.
std::string ContinueVideo::AdUnit() { return AdManagerVorna::RewardedAdUnit(); }

void ContinueVideo::Awake() {
  // A video should be ready by the time the deck runs out.
  if (platform::RewardedAds::IsInitialized()) {
    platform::RewardedAds::LoadRewardedAd(AdUnit());
  } else {
    onInitialized_ =
        platform::RewardedAds::OnInitialized.Add([] { platform::RewardedAds::LoadRewardedAd(AdUnit()); });
    platform::RewardedAds::InitializeSdk();
  }
}

void ContinueVideo::OnDestroy() {
  Unsubscribe();
  if (onInitialized_) platform::RewardedAds::OnInitialized.Remove(onInitialized_);
  onInitialized_ = 0;
}

void ContinueVideo::Setup(Action ready, Action waiting, Action notReady, Action reward) {
  ready_ = std::move(ready);
  waiting_ = std::move(waiting);
  notReady_ = std::move(notReady);
  reward_ = std::move(reward);
  Check(false);
}

void ContinueVideo::Disarm() {
  ready_ = waiting_ = notReady_ = reward_ = nullptr;
  if (check_) StopCoroutine(check_);
  check_ = {};
}

// In the game scene the slot is read at once; after a failed video a new one gets a short
// while to load, so the offer is not lost to the reload's delay.
void ContinueVideo::Check(bool waitForLoad) {
  if (check_) StopCoroutine(check_);
  check_ = {};
  if (adLoaded || platform::RewardedAds::IsRewardedAdReady(AdUnit())) {
    adLoaded = true;
    if (ready_) ready_();
    return;
  }
  if (waiting_) waiting_();
  if (waitForLoad && gameObject()->activeInHierarchy()) {
    check_ = StartCoroutine(WaitForLoad());
    return;
  }
  if (notReady_) notReady_();
}

engine::Routine ContinueVideo::WaitForLoad() {
  for (float waited = 0.f; waited < recheckSeconds; waited += kCheckStep) {
    co_await engine::WaitForSeconds{kCheckStep};
    if (platform::RewardedAds::IsRewardedAdReady(AdUnit())) {
      adLoaded = true;
      if (ready_) ready_();
      co_return;
    }
  }
  if (notReady_) notReady_();
}

void ContinueVideo::OnClick(int videosSeen) {
  // A second tap while a video plays shows nothing more.
  if (showing_) return;
  const std::string unit = AdUnit();
  if (!platform::RewardedAds::IsRewardedAdReady(unit)) {
    adLoaded = false;
    platform::RewardedAds::LoadRewardedAd(unit);
    engine::Debug::Log("NOT READY");
    Check(true);
    return;
  }
  // The video answers now: a check still waiting for a load must not end the offer meanwhile.
  if (check_) StopCoroutine(check_);
  check_ = {};
  showing_ = true;
  rewarded_ = false;
  onReward_ = platform::RewardedAds::OnRewardReceived.Add(
      [this, unit](const std::string& id, const platform::AdReward&, const platform::AdInfo&) {
        if (id == unit) rewarded_ = true;
      });
  onHidden_ =
      platform::RewardedAds::OnHidden.Add([this, unit](const std::string& id, const platform::AdInfo&) {
        if (id == unit) Ended(rewarded_, true);
      });
  onFailed_ = platform::RewardedAds::OnDisplayFailed.Add(
      [this, unit](const std::string& id, const platform::AdErrorInfo& error, const platform::AdInfo&) {
        if (id != unit) return;
        engine::Debug::LogWarning("Rewarded video failed: " + error.Message);
        Ended(false, false);
      });
  platform::RewardedAds::ShowRewardedAd(unit, "morecards" + std::to_string(videosSeen + 1));
}

void ContinueVideo::Ended(bool watched, bool shown) {
  if (!showing_) return;
  showing_ = false;
  Unsubscribe();
  if (shown) platform::Prefs::SetInt("RVAdsSeen", platform::Prefs::GetInt("RVAdsSeen", 0) + 1);
  adLoaded = false;
  platform::RewardedAds::LoadRewardedAd(AdUnit());
  if (watched) {
    if (reward_) reward_();
    return;
  }
  Check(true);
}

void ContinueVideo::Unsubscribe() {
  if (onReward_) platform::RewardedAds::OnRewardReceived.Remove(onReward_);
  if (onHidden_) platform::RewardedAds::OnHidden.Remove(onHidden_);
  if (onFailed_) platform::RewardedAds::OnDisplayFailed.Remove(onFailed_);
  onReward_ = onHidden_ = onFailed_ = 0;
}

}  // namespace game
