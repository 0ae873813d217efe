/*
 * Runs rewarded videos through the mediation SDK and reports how each one ended. Init subscribes
 * to the SDK's events and starts it; the initialised event triggers the first load, and each
 * hidden or undisplayable video triggers the next. ShowRewardedVideo stores the caller's callback,
 * which doubles as the mark that a video is in flight. The reward and hidden events may come in
 * either order, so wasRewarded and hidden_ remember which has been seen, and Settle gives the
 * answer and clears that state for the next show.
 */
#include "app/ads/AdMediationAppLovin.h"

#include <algorithm>
#include <utility>

#include "app/ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/ui/Screen.h"
#include "platform/ads/RewardedAds.h"
#include "platform/device/Attribution.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"

namespace game {
namespace {

using platform::RewardedAds;

// Tags a stored handle with the event it came from, because a handle can only be removed from its
// own event. The header stores the tag as a plain int, so this enum can stay private to the source
// file.
enum Subscription {
  kInitialized,
  kLoaded,
  kLoadFailed,
  kDisplayed,
  kDisplayFailed,
  kClicked,
  kHidden,
  kReward,
  kRevenue
};

// Looked up afresh on each call, and answers NotFound when the manager is already gone, for
// instance during shutdown.
Ad RewardedRecord() {
  AdManager* manager = AdManager::i.get();
  return manager ? manager->GetAdByAdId(AdId::RV) : Ad::NotFound();
}

// The SDK's events name an ad unit, while an AdResponse carries an Ad; this maps the one to the
// other.
Ad RecordOf(const std::string& adUnit) {
  AdManager* manager = AdManager::i.get();
  return manager ? manager->GetAdFromID(adUnit) : Ad::NotFound();
}

}  // namespace

// This method hides the name of the engine's Debug class inside the module, so the engine's logger
// must be written with its full qualification.
void AdMediationAppLovin::Debug(const std::string& line) const {
  if (debugThis) engine::Debug::Log(std::string(DEBUGSTRING) + line);
}

// The SDK's events are static and outlive this module, so its handlers must be taken off. A call
// already queued for the main thread is dropped by the check of self in Init.
void AdMediationAppLovin::OnDestroy() { Unsubscribe(); }

void AdMediationAppLovin::Unsubscribe() {
  for (auto [event, handle] : subscriptions_) {
    switch (event) {
      case kInitialized:
        RewardedAds::OnInitialized.Remove(handle);
        break;
      case kLoaded:
        RewardedAds::OnLoaded.Remove(handle);
        break;
      case kLoadFailed:
        RewardedAds::OnLoadFailed.Remove(handle);
        break;
      case kDisplayed:
        RewardedAds::OnDisplayed.Remove(handle);
        break;
      case kDisplayFailed:
        RewardedAds::OnDisplayFailed.Remove(handle);
        break;
      case kClicked:
        RewardedAds::OnClicked.Remove(handle);
        break;
      case kHidden:
        RewardedAds::OnHidden.Remove(handle);
        break;
      case kReward:
        RewardedAds::OnRewardReceived.Remove(handle);
        break;
      case kRevenue:
        RewardedAds::OnRevenuePaid.Remove(handle);
        break;
    }
  }
  subscriptions_.clear();
}

// Meant to run once per module: a second call would add a second set of handlers, and each event
// would then be handled twice.
void AdMediationAppLovin::Init() {
  debugThis = true;
  Debug("Init - Start");
  engine::Ref<AdMediationAppLovin> self(this);
  // The SDK may call from any thread: each event is handled on the main thread, and only
  // while this module is still there.
  auto onMain = [self](auto handler) {
    engine::MainThread::Enqueue([self, handler = std::move(handler)] {
      if (AdMediationAppLovin* module = self.get()) handler(*module);
    });
  };
  // Subscribed before InitializeSdk, so the event cannot be missed however quickly the SDK starts.
  subscriptions_.emplace_back(kInitialized, RewardedAds::OnInitialized.Add([onMain] {
    onMain([](AdMediationAppLovin& m) { m.OnSdkInitialized(); });
  }));
  // Only a stored value of exactly 1 turns verbose logging on; an absent setting counts as 0.
  RewardedAds::SetVerboseLogging(platform::Prefs::GetInt("adm_verbose", 0) == 1);
  // The key is account configuration, from the local configuration file; it is never logged.
  const std::string key = platform::ServiceConfig::Text("/sdk/adSdkKey");
  // A missing key only warns, and the start goes on.
  if (key.empty())
    engine::Debug::LogWarning(
        "AdManager - no ad SDK key configured (\"sdk\"/\"adSdkKey\" of the --config file)");
  RewardedAds::SetSdkKey(key);
  Debug("Setting the user id");
  RewardedAds::SetUserId(platform::Attribution::GetAttributionId());
  Debug("User id set");
  RewardedAds::InitializeSdk();
  RewardedAds::SetMuted(true);

  // The unit is captured by value because the handler may run after the SDK's call has returned.
  // The handlers below that need the ad info copy it for the same reason.
  subscriptions_.emplace_back(kLoaded,
                              RewardedAds::OnLoaded.Add([onMain](std::string unit, platform::AdInfo) {
                                onMain([unit](AdMediationAppLovin& m) { m.OnLoaded(unit); });
                              }));
  subscriptions_.emplace_back(
      kLoadFailed, RewardedAds::OnLoadFailed.Add([onMain](std::string unit, platform::AdErrorInfo) {
        onMain([unit](AdMediationAppLovin& m) { m.OnLoadFailed(unit); });
      }));
  // Needs no handling: an outcome is settled by the reward, hidden and display-failed events
  // alone.
  subscriptions_.emplace_back(kDisplayed, RewardedAds::OnDisplayed.Add([](std::string, platform::AdInfo) {}));
  subscriptions_.emplace_back(
      kDisplayFailed, RewardedAds::OnDisplayFailed.Add(
                          [onMain](std::string unit, platform::AdErrorInfo, platform::AdInfo info) {
                            onMain([unit, info](AdMediationAppLovin& m) { m.OnDisplayFailed(unit, info); });
                          }));
  // Taps on a network's ad are not reported to the game.
  subscriptions_.emplace_back(kClicked, RewardedAds::OnClicked.Add([](std::string, platform::AdInfo) {}));
  subscriptions_.emplace_back(kHidden,
                              RewardedAds::OnHidden.Add([onMain](std::string unit, platform::AdInfo info) {
                                onMain([unit, info](AdMediationAppLovin& m) { m.OnHidden(unit, info); });
                              }));
  subscriptions_.emplace_back(
      kReward, RewardedAds::OnRewardReceived.Add(
                   [onMain](std::string unit, platform::AdReward, platform::AdInfo info) {
                     onMain([unit, info](AdMediationAppLovin& m) { m.OnRewardReceived(unit, info); });
                   }));
  subscriptions_.emplace_back(kRevenue, RewardedAds::OnRevenuePaid.Add([](std::string, platform::AdInfo) {}));
  Debug("Rewarded ad events subscribed");
}

// Makes the first load, which covers a preload asked for too early, and arms the single report of
// InterstitialNotReadyHook.
void AdMediationAppLovin::OnSdkInitialized() {
  isFirstInterstitial = true;
  PreloadRewardAd(RewardedRecord());
}

bool AdMediationAppLovin::IsInit() { return RewardedAds::IsInitialized(); }
bool AdMediationAppLovin::isVerboseLoggingEnabled() { return RewardedAds::IsVerboseLoggingEnabled(); }
void AdMediationAppLovin::OpenMediationTestMenu() { RewardedAds::ShowTestScreen(); }

// A request before the SDK is ready is dropped, not queued; OnSdkInitialized later loads the RV ad
// by itself.
void AdMediationAppLovin::PreloadRewardAd(const Ad& ad) {
  if (!RewardedAds::IsInitialized()) {
    Debug("Preload Reward Ad: the SDK is not initialised yet; it loads once it is");
    return;
  }
  Debug(std::string("Preload Reward Ad: ") + ToString(ad.AdID));
  RewardedAds::LoadRewardedAd(ad.GetID());
}

// Takes the ad unit from the manager at the moment of loading, so a retry that fires much later
// uses the current record.
void AdMediationAppLovin::LoadRewardedAd() { RewardedAds::LoadRewardedAd(RewardedRecord().GetID()); }

void AdMediationAppLovin::OnLoaded(const std::string& adUnit) {
  Debug("Video Ad Loaded: " + adUnit);
  // A success ends the run of failures, so the next failure waits 2 s again.
  retryAttempt = 0;
}

void AdMediationAppLovin::OnLoadFailed(const std::string&) {
  ++retryAttempt;
  // The delay doubles with each failure in a row: the third waits 1 << 3 = 8 s. The cap of 6 holds
  // the tenth at 64 s and keeps the shift from overflowing.
  const float delay = static_cast<float>(1 << std::min(6, retryAttempt));
  Invoke([this] { LoadRewardedAd(); }, delay);
}

bool AdMediationAppLovin::isRewardAdReady(const Ad& ad) { return RewardedAds::IsRewardedAdReady(ad.GetID()); }
bool AdMediationAppLovin::isInterstitialReady(const Ad&) { return false; }
bool AdMediationAppLovin::isBannerReady(const Ad&) { return true; }

// Returns true only when the video was handed to the SDK. On both refusals the caller has had its
// Failure before false comes back.
bool AdMediationAppLovin::ShowRewardedVideo(const Ad& ad, const std::string& placement,
                                            ManagerCallBack adManagerCallBack, ClickCallBack) {
  if (managerCallBack) {
    // The video in flight keeps its caller; this one hears at once that nothing was shown.
    Debug("a video is already showing; " + placement + " refused");
    if (adManagerCallBack)
      adManagerCallBack(AdResponse(AdResponses::Failure, ad, "Another video is showing"));
    return false;
  }
  if (!RewardedAds::IsRewardedAdReady(ad.GetID())) {
    Log_AdNotReady(ad);
    if (adManagerCallBack) adManagerCallBack(AdResponse(AdResponses::Failure, ad, ""));
    return false;
  }
  // The state must be in place before the SDK is asked to show, so that an event raised straight
  // away finds its caller. wasRewarded is cleared here although Settle clears it too, because a
  // reward that comes after the grace has run out sets it again.
  managerCallBack = std::move(adManagerCallBack);
  wasRewarded = false;
  hidden_ = false;
  RewardedAds::ShowRewardedAd(ad.GetID(), placement);
  return true;
}

// Before the video is hidden the reward is only noted, and OnHidden settles it. If it comes 0.2 s
// after hiding, hidden_ is set and Success is answered from here.
void AdMediationAppLovin::OnRewardReceived(const std::string& adUnit, const platform::AdInfo& info) {
  wasRewarded = true;
  if (hidden_) Settle(AdResponses::Success, adUnit, AdDetails(info));
}

void AdMediationAppLovin::OnHidden(const std::string& adUnit, const platform::AdInfo& info) {
  // The next video is requested first, whatever the outcome, so one is being loaded even when
  // nobody waits for an answer.
  LoadRewardedAd();
  // The show has already been answered, so there is nothing left to settle.
  if (!managerCallBack) return;
  if (wasRewarded) {
    Settle(AdResponses::Success, adUnit, AdDetails(info));
    return;
  }
  // No reward yet, which may mean the player left early or that the reward event is late; the wait
  // decides between the two.
  hidden_ = true;
  lateReward_ = StartCoroutine(WaitForLateReward(adUnit, AdDetails(info)));
}

// The strings are taken by value because the coroutine goes on after OnHidden has returned, when
// references to its arguments would dangle.
engine::Routine AdMediationAppLovin::WaitForLateReward(std::string adUnit, std::string details) {
  co_await engine::WaitForSecondsRealtime{kRewardGraceSeconds};
  // Checked again after the wait, since the reward may have settled the show in the meantime.
  if (managerCallBack && !wasRewarded) Settle(AdResponses::PlayerStoppedReward, adUnit, details);
}

// Answers at once without the grace, as a video that never appeared can earn no late reward.
void AdMediationAppLovin::OnDisplayFailed(const std::string& adUnit, const platform::AdInfo& info) {
  LoadRewardedAd();
  if (managerCallBack) Settle(AdResponses::Failure, adUnit, AdDetails(info));
}

// Every outcome of a video the SDK took passes through here, which is what limits it to one
// answer.
void AdMediationAppLovin::Settle(AdResponses status, const std::string& adUnit, const std::string& logInfo) {
  // The callback is moved out and the state reset before it is called, so the caller may start
  // another show from inside it without being refused. The explicit nullptr is needed because a
  // moved-from std::function is not guaranteed to be empty.
  ManagerCallBack answer = std::move(managerCallBack);
  managerCallBack = nullptr;
  wasRewarded = false;
  hidden_ = false;
  // Ends a grace wait still running, which would otherwise outlast this show and could act on the
  // next one.
  if (lateReward_) StopCoroutine(lateReward_);
  lateReward_ = {};
  if (answer) answer(AdResponse(status, RecordOf(adUnit), logInfo));
}

// This text becomes the LogInfo of the response.
std::string AdMediationAppLovin::AdDetails(const platform::AdInfo& info) {
  return "Ad details of the mediation SDK:\nAdFormat: " + info.AdFormat +
         "\nAdUnitIdentifier: " + info.AdUnitIdentifier + "\nCreativeIdentifier: " + info.CreativeIdentifier +
         "\nDspName: " + info.DspName + "\nNetwork Name: " + info.NetworkName +
         "\nNetwork Placement: " + info.NetworkPlacement + "\nPlacement: " + info.Placement +
         "\nWaterfall Name: " + info.WaterfallName + "\n";
}

// ---- Kinds the game does not show ---------------------------------------------------------

void AdMediationAppLovin::PreloadBanner(const Ad& ad) {
  Debug(std::string("Banner: ") + ToString(ad.AdID) + " was preloaded");
}
float AdMediationAppLovin::GetBannerHeight() { return 0.15f * static_cast<float>(engine::Screen::height); }

// Reports at most once per SDK start: OnSdkInitialized sets the flag and the first report clears
// it. Misses before the SDK is ready are not counted and leave the flag set.
void AdMediationAppLovin::InterstitialNotReadyHook(const Ad& ad) {
  if (!isFirstInterstitial || !RewardedAds::IsInitialized()) return;
  if (AdManager* manager = AdManager::i.get())
    manager->LogToFirebase(ad, "firstInterstitialNotReadyInTime", {});
  isFirstInterstitial = false;
}

bool AdMediationAppLovin::ShowInterstitial(const Ad& ad, const std::string&,
                                           ManagerCallBack adManagerCallBack, ClickCallBack) {
  Debug(std::string("ShowInterstitial: ") + ToString(ad.AdID) + " " + ad.GetID() + " Called");
  // The SDK stand-in has no interstitials.
  Debug(std::string("ShowInterstitial: ") + ToString(ad.AdID) + " " + ad.GetID() + " Not Ready");
  Log_AdNotReady(ad);
  if (adManagerCallBack) adManagerCallBack(AdResponse(AdResponses::Failure, ad, ""));
  return false;
}

// Neither this nor ShowMRectangle calls its callbacks, so no caller may wait for an answer from
// them.
void AdMediationAppLovin::ShowBanner(const Ad&, const std::string&, ManagerCallBack, ClickCallBack) {}
void AdMediationAppLovin::DestroyBanner(const Ad&) {}
void AdMediationAppLovin::ShowMRectangle(const Ad&, const std::string&, ManagerCallBack, ClickCallBack) {}
void AdMediationAppLovin::DestroyMRectangle(const Ad&) {}

}  // namespace game
