#pragma once
#include <string>

#include "app/ads/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The game's ad manager: the one rewarded-video slot RV, its analytics and attribution
// events, the spinner while a video loads and the alert when there is no connection.
class AdManagerVorna : public AdManager {
 public:
  // The manager object of the run, made once: the network adapter as its module and the
  // simulated ads beside it (the module when `simulatedAdsOnly`, which tests and the
  // developer scene may ask for). Answers the live manager when there is one already.
  static AdManager* Create(bool simulatedAdsOnly = false);

  static constexpr const char* kNoConnectionTitle = "Find the Internet!";
  static constexpr const char* kNoConnectionMessage =
      "We don\xE2\x80\x99t detect a connection to the internet at this time. Please check your internet "
      "connection and try again.";

  void CreateAds() override;
  void LogToFirebase(const Ad& ad, const std::string& eventName, const Parameters& parameters) override;
  void OnAdClick(const Ad& ad, const Parameters& additionalDetails) override;
  void ShowLoadingScreen() override;
  void HideLoadingScreen() override;
  void ShowNoConnection() override;
  // The spinner of a wait for a video is up.
  bool LoadingScreenShown() const;

  // The placement word of the attribution events.
  static std::string GetPlacement(const Ad& ad, const Parameters& firebaseParameters);
  // The configured ad unit of the rewarded video, or the local stand-in's.
  static std::string RewardedAdUnit();

 private:
  engine::Ref<engine::GameObject> spinner_;
};

}  // namespace game
