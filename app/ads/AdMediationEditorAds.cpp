/*
 * Stands in for an ad network with objects drawn by the game itself. Rewarded videos and
 * interstitials share Show, which opens a PopupEditorAd and hands it the caller's callbacks; the
 * popup then answers when a button is pressed. Banners and medium rectangles are plain
 * placeholders that stay until their Destroy call and never answer. The references to the popup
 * and placeholders are what keep each to one at a time.
 */
#include "app/ads/AdMediationEditorAds.h"

#include "app/ads/PopupEditorAd.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

// A strip standing in for a banner or a medium rectangle, over the scene.
engine::GameObject* Placeholder(const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
  // The object survives scene changes, so whoever asked for it must keep the reference and destroy
  // it.
  engine::GameObject* root = engine::CreateObject(name);
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  // Below the 32000 of the simulated ad popup, which therefore covers a placeholder.
  canvas->sortingOrder = 30000;
  // Lets touches through to whatever lies under the strip.
  UiKit::Panel("Frame", root, centre, size, UiKit::PanelKind::Dark)->raycastTarget = false;
  // The text width leaves one pad free on each side.
  UiKit::Label("Text", root, centre, size.x - 2 * UiStyle::kPad, UiStyle::Role::Caption, "Simulated " + name,
               UiStyle::kOnDark);
  return root;
}

}  // namespace

void AdMediationEditorAds::PreloadRewardAd(const Ad& ad) {
  engine::Debug::Log(std::string(DEBUG_String) + "Reward Ad: " + ToString(ad.AdID) + " was preloaded");
}

void AdMediationEditorAds::PreloadBanner(const Ad& ad) {
  engine::Debug::Log(std::string(DEBUG_String) + "Banner: " + ToString(ad.AdID) + " was preloaded");
}

PopupEditorAd* AdMediationEditorAds::ActivePopup() const { return popup_.get(); }

bool AdMediationEditorAds::Show(const Ad& ad, const std::string& placement, AdFormat format,
                                ManagerCallBack adManagerCallBack, ClickCallBack onAdClickCallBack) {
  // Nothing in this class clears popup_: the reference goes empty when the popup destroys itself
  // on closing, and that allows the next show.
  if (popup_) {
    // One simulated ad at a time; the one up keeps its caller.
    if (adManagerCallBack) adManagerCallBack(AdResponse(AdResponses::Failure, ad, "Another ad is showing"));
    return false;
  }
  PopupEditorAd* popup = PopupEditorAd::Instantiate();
  popup->Setup(ad, placement, format, std::move(adManagerCallBack), std::move(onAdClickCallBack));
  popup_ = popup;
  engine::Debug::Log(std::string(DEBUG_String) + ToString(ad.AdID) + " shown with placement: " + placement);
  return true;
}

bool AdMediationEditorAds::ShowRewardedVideo(const Ad& ad, const std::string& placement,
                                             ManagerCallBack adManagerCallBack,
                                             ClickCallBack onAdClickCallBack) {
  return Show(ad, placement, AdFormat::Reward, std::move(adManagerCallBack), std::move(onAdClickCallBack));
}

bool AdMediationEditorAds::ShowInterstitial(const Ad& ad, const std::string& placement,
                                            ManagerCallBack adManagerCallBack,
                                            ClickCallBack onAdClickCallBack) {
  return Show(ad, placement, AdFormat::Interstitial, std::move(adManagerCallBack),
              std::move(onAdClickCallBack));
}

void AdMediationEditorAds::ShowBanner(const Ad& ad, const std::string& placement, ManagerCallBack,
                                      ClickCallBack) {
  engine::Debug::Log(std::string(DEBUG_String) + ToString(ad.AdID) + " shown with placement: " + placement);
  // A repeated call keeps the strip already up. Centred at y 32 and 64 high, it covers 0 to 64,
  // which matches GetBannerHeight.
  if (!activeBanner) activeBanner = Placeholder("Banner", {540, 32}, {1080, 64});
}

void AdMediationEditorAds::DestroyBanner(const Ad&) {
  // The reference may be empty, so a call with no banner up does nothing.
  if (engine::GameObject* banner = activeBanner.get()) engine::Destroy(banner);
  // Cleared at once, so a ShowBanner right after this builds a new strip.
  activeBanner.reset();
}

void AdMediationEditorAds::ShowMRectangle(const Ad& ad, const std::string& placement, ManagerCallBack,
                                          ClickCallBack) {
  // Unlike ShowBanner, a repeated call leaves before the log line.
  if (activeMRect) return;
  activeMRect = Placeholder("MRect", {540, 400}, {600, 500});
  engine::Debug::Log(std::string(DEBUG_String) + ToString(ad.AdID) + " shown with placement: " + placement);
}

void AdMediationEditorAds::DestroyMRectangle(const Ad&) {
  if (engine::GameObject* rect = activeMRect.get()) engine::Destroy(rect);
  activeMRect.reset();
}

}  // namespace game
