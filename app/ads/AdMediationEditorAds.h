#pragma once
#include <string>

#include "app/ads/AdMediation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class PopupEditorAd;

// Ads without any network: every ad is ready at once, and a show opens the simulated ad
// popup, whose buttons pick the outcome. The ad manager falls back to it when no module is set.
class AdMediationEditorAds : public AdMediation {
 public:
  static constexpr const char* DEBUG_String = "AdManager: Editor Ads: ";

  engine::Ref<engine::GameObject> activeBanner;
  engine::Ref<engine::GameObject> activeMRect;

  void Init() override {}
  bool IsInit() override { return true; }
  void PreloadRewardAd(const Ad& ad) override;
  void PreloadBanner(const Ad& ad) override;
  float GetBannerHeight() override { return 64; }
  bool isInterstitialReady(const Ad&) override { return true; }
  bool isRewardAdReady(const Ad&) override { return true; }
  bool isBannerReady(const Ad&) override { return true; }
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

  // The simulated ad up now, if any.
  PopupEditorAd* ActivePopup() const;

 private:
  bool Show(const Ad& ad, const std::string& placement, AdFormat format, ManagerCallBack adManagerCallBack,
            ClickCallBack onAdClickCallBack);
  engine::Ref<PopupEditorAd> popup_;
};

}  // namespace game
