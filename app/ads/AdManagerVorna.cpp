#include "app/ads/AdManagerVorna.h"

#include "app/ads/AdMediationAppLovin.h"
#include "app/ads/AdMediationEditorAds.h"
#include "app/ads/SimulatedAdLook.h"
#include "app/popups/PopupService.h"
#include "engine/core/Log.h"
#include "platform/device/Attribution.h"
#include "platform/http/ServiceConfig.h"

namespace game {
namespace {
// Without an account's ad unit the local ad stand-in still needs a name for its one ad.
constexpr const char* kLocalAdUnit = "local-rewarded-video";
}  // namespace

AdManager* AdManagerVorna::Create(bool simulatedAdsOnly) {
  if (AdManager* live = AdManager::i.get()) return live;
  // The ad SDK stand-in's videos wear the game's look.
  SimulatedAdLook::Install();
  // Built inactive, so the manager's creation sees its modules set, as a scene object would.
  engine::GameObject* object = engine::CreateObject("AdManager");
  object->SetActive(false);
  auto* editor = object->AddComponent<AdMediationEditorAds>();
  auto* manager = object->AddComponent<AdManagerVorna>();
  manager->EditorAds = editor;
  // A developer may pick the simulated-ads popup with its outcome buttons by configuration.
  if (platform::ServiceConfig::Text("/sdk/simulatedAds/module") == "popup") simulatedAdsOnly = true;
  if (!simulatedAdsOnly) manager->LoadedMediation = object->AddComponent<AdMediationAppLovin>();
  object->SetActive(true);
  return AdManager::i.get();
}

std::string AdManagerVorna::RewardedAdUnit() {
  std::string unit = platform::ServiceConfig::Text("/sdk/rewardedAdUnit");
  return unit.empty() ? kLocalAdUnit : unit;
}

void AdManagerVorna::CreateAds() {
  AdManager::CreateAds();
  const std::string unit = RewardedAdUnit();
  CreateAdAndAddToDict(AdId::RV, AdFormat::Reward, "RV", unit, "RV", unit);
}

void AdManagerVorna::LogToFirebase(const Ad&, const std::string& eventName, const Parameters& parameters) {
  GameEvents::Log(eventName, parameters, true);
}

void AdManagerVorna::OnAdClick(const Ad& ad, const Parameters& additionalDetails) {
  platform::Attribution::SendEvent("af_ad_click", {{"placement", GetPlacement(ad, additionalDetails)}});
}

void AdManagerVorna::ShowLoadingScreen() {
  if (!spinner_) spinner_ = PopupService::ShowLoadingSpinner();
}

void AdManagerVorna::HideLoadingScreen() {
  // Only the spinner shown here: a popup that a caller opened meanwhile stays up.
  if (engine::GameObject* spinner = spinner_.get()) {
    engine::Destroy(spinner);
    PopupService::PopupGone(spinner);
  }
  spinner_.reset();
}

bool AdManagerVorna::LoadingScreenShown() const { return static_cast<bool>(spinner_); }

void AdManagerVorna::ShowNoConnection() { PopupService::ShowPopup(kNoConnectionTitle, kNoConnectionMessage); }

std::string AdManagerVorna::GetPlacement(const Ad& ad, const Parameters& firebaseParameters) {
  switch (ad.AdID) {
    case AdId::Banner:
      return "banner";
    case AdId::RV:
      return "reward";
    case AdId::AdNotFound:
      return "notFound";
    case AdId::Interstitial:
    case AdId::MRect:
      break;
  }
  for (const auto& [key, value] : firebaseParameters)
    if (key == "placement") return !value.empty() && value.back() == '1' ? "daily" : "bonus";
  return "Unknown";
}

}  // namespace game
