#pragma once
#include <functional>
#include <string>

#include "app/ads/Ad.h"
#include "app/ads/AdResponse.h"
#include "engine/core/Behaviour.h"

namespace game {

// A mediation module: what the ad manager asks of an ad network. The base does nothing and
// answers "no", except that a show it cannot take is answered Failure, so no caller waits.
class AdMediation : public engine::Behaviour {
 public:
  using ManagerCallBack = std::function<void(const AdResponse&)>;
  using ClickCallBack = std::function<void(int)>;

  static constexpr const char* DEBUGSTRING =
      "<color=red>AdManager: AdMediation: No Override found for</color> ";
  bool debugThis = false;

  virtual void OpenMediationTestMenu();
  virtual void Init();
  virtual bool IsInit();
  virtual void PreloadInterstitial(const Ad& ad, bool isFirst);
  virtual void PreloadRewardAd(const Ad& ad);
  virtual void PreloadBanner(const Ad& ad);
  virtual float GetBannerHeight();
  virtual bool isInterstitialReady(const Ad& ad);
  virtual void InterstitialNotReadyHook(const Ad& ad);
  virtual bool isRewardAdReady(const Ad& ad);
  virtual bool isBannerReady(const Ad& ad);
  // The shows answer whether the module took the request. A taken request is answered
  // through adManagerCallBack exactly once, later or at once; a refused one has already
  // been answered Failure.
  virtual bool ShowInterstitial(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                                ClickCallBack onAdClickCallBack);
  virtual bool ShowRewardedVideo(const Ad& ad, const std::string& placement,
                                 ManagerCallBack adManagerCallBack, ClickCallBack onAdClickCallBack);
  virtual void ShowBanner(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                          ClickCallBack onAdClickCallBack);
  virtual void DestroyBanner(const Ad& ad);
  virtual void ShowMRectangle(const Ad& ad, const std::string& placement, ManagerCallBack adManagerCallBack,
                              ClickCallBack onAdClickCallBack);
  virtual void DestroyMRectangle(const Ad& ad);
  virtual bool isVerboseLoggingEnabled();

  void Log_AdNotReady(const Ad& ad);

 protected:
  void NoOverride(const char* operation) const;
};

}  // namespace game
