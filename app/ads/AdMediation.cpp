/*
 * Gives each module operation a fallback, so a module overrides just what its network supports. An
 * operation without an override goes through NoOverride, which names it in the log, and a query
 * then answers with a fixed value. The two shows that return a bool also send a Failure through
 * the manager's callback, which keeps the promise that a refused request has been answered.
 */
#include "app/ads/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace game {

void AdMediation::NoOverride(const char* operation) const {
  // Silent unless debugThis is set. DEBUGSTRING is the base's text here even for a module that
  // declares its own, since static members are not virtual.
  if (debugThis) engine::Debug::Log(std::string(DEBUGSTRING) + operation);
}

void AdMediation::OpenMediationTestMenu() { NoOverride("OpenMediationTestMenu"); }
void AdMediation::Init() { NoOverride("Init"); }
bool AdMediation::IsInit() {
  NoOverride("IsInit");
  return false;
}
void AdMediation::PreloadInterstitial(const Ad&, bool) { NoOverride("PreloadInterstitial"); }
void AdMediation::PreloadRewardAd(const Ad&) { NoOverride("PreloadRewardAd"); }
void AdMediation::PreloadBanner(const Ad&) { NoOverride("PreloadBanner"); }
float AdMediation::GetBannerHeight() {
  NoOverride("GetBannerHeight");
  return 0.15f * static_cast<float>(engine::Screen::height);
}
bool AdMediation::isInterstitialReady(const Ad&) {
  NoOverride("isInterstitialReady");
  return false;
}
void AdMediation::InterstitialNotReadyHook(const Ad&) { NoOverride("InterstitialNotReadyHook"); }
bool AdMediation::isRewardAdReady(const Ad&) {
  NoOverride("isRewardAdReady");
  return false;
}
bool AdMediation::isBannerReady(const Ad&) {
  NoOverride("isBannerReady");
  return false;
}
// The callback runs before false is returned, so a caller must not answer the same request again
// on false.
bool AdMediation::ShowInterstitial(const Ad& ad, const std::string&, ManagerCallBack adManagerCallBack,
                                   ClickCallBack) {
  NoOverride("ShowInterstitial");
  if (adManagerCallBack) adManagerCallBack(AdResponse(AdResponses::Failure, ad, ""));
  return false;
}
bool AdMediation::ShowRewardedVideo(const Ad& ad, const std::string&, ManagerCallBack adManagerCallBack,
                                    ClickCallBack) {
  NoOverride("ShowRewardedVideo");
  if (adManagerCallBack) adManagerCallBack(AdResponse(AdResponses::Failure, ad, ""));
  return false;
}
// With no result to return, this show leaves both callbacks uncalled.
void AdMediation::ShowBanner(const Ad&, const std::string&, ManagerCallBack, ClickCallBack) {
  NoOverride("ShowBanner");
}
void AdMediation::DestroyBanner(const Ad&) { NoOverride("DestroyBanner"); }
void AdMediation::ShowMRectangle(const Ad&, const std::string&, ManagerCallBack, ClickCallBack) {
  NoOverride("ShowMRectangle");
}
void AdMediation::DestroyMRectangle(const Ad&) { NoOverride("DestroyMRectangle"); }
bool AdMediation::isVerboseLoggingEnabled() {
  NoOverride("isVerboseLoggingEnabled");
  return false;
}

// Logs whatever debugThis says, unlike NoOverride.
void AdMediation::Log_AdNotReady(const Ad& ad) {
  engine::Debug::Log(std::string("Ad [Not Ready]: ") + ToString(ad.AdID) + " placement id: " + ad.GetID());
}

}  // namespace game
