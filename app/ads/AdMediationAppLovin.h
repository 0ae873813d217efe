#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ads/AdMediation.h"
#include "engine/routines/Routine.h"

namespace platform {
struct AdInfo;
}

namespace game {

// The module the game runs with: it drives the ad-mediation SDK (platform::RewardedAds),
// keeps one rewarded video loaded, retrying failed loads after 2, 4, ... 64 s, and turns
// the SDK's events for a shown video into exactly one answer.
//
// Every SDK event is handed to the main-thread queue before it is handled. A video's outcome
// is settled once both of its ends are known: its reward arriving after it was hidden still
// counts, within a short grace. A second show while one is in flight is answered Failure.
class AdMediationAppLovin : public AdMediation {
 public:
  static constexpr const char* DEBUGSTRING = "AdManager: Mediation: ";
  // How long a hidden video without its reward waits for a late reward (real seconds).
  static constexpr float kRewardGraceSeconds = 0.5f;

  bool isFirstInterstitial = false;
  int retryAttempt = 0;
  bool wasRewarded = false;

  void OnDestroy() override;

  void OpenMediationTestMenu() override;
  void Init() override;
  bool IsInit() override;
  void PreloadRewardAd(const Ad& ad) override;
  void PreloadBanner(const Ad& ad) override;
  float GetBannerHeight() override;
  bool isInterstitialReady(const Ad& ad) override;
  void InterstitialNotReadyHook(const Ad& ad) override;
  bool isRewardAdReady(const Ad& ad) override;
  bool isBannerReady(const Ad& ad) override;
  bool ShowInterstitial(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                        ClickCallBack onAdClickCallBack) override;
  bool ShowRewardedVideo(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                         ClickCallBack onAdClickCallBack) override;
  void ShowBanner(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                  ClickCallBack onAdClickCallBack) override;
  void DestroyBanner(const Ad& ad) override;
  void ShowMRectangle(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                      ClickCallBack onAdClickCallBack) override;
  void DestroyMRectangle(const Ad& ad) override;
  bool isVerboseLoggingEnabled() override;

  // Whether a shown video still waits for its outcome.
  bool ShowInFlight() const { return static_cast<bool>(managerCallBack); }
  // The ad details text of an SDK ad.
  static std::string AdDetails(const platform::AdInfo& info);

 private:
  void Debug(const std::string& line) const;
  void LoadRewardedAd();
  void OnSdkInitialized();
  void OnLoaded(const std::string& adUnit);
  void OnLoadFailed(const std::string& adUnit);
  void OnHidden(const std::string& adUnit, const platform::AdInfo& info);
  void OnDisplayFailed(const std::string& adUnit, const platform::AdInfo& info);
  void OnRewardReceived(const std::string& adUnit, const platform::AdInfo& info);
  void Settle(AdResponses status, const std::string& adUnit, const std::string& logInfo);
  engine::Routine WaitForLateReward(std::string adUnit, std::string details);
  void Unsubscribe();

  ManagerCallBack managerCallBack;
  bool hidden_ = false;
  engine::RoutineHandle lateReward_;
  std::vector<std::pair<int, uint64_t>> subscriptions_;
};

}  // namespace game
