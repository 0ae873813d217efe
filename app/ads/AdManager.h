#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ads/Ad.h"
#include "app/ads/AdMediation.h"
#include "app/ads/AdResponse.h"
#include "app/services/GameEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace game {

// The one way the game asks for ads: the table of ad slots, the mediation module that talks
// to the network, readiness, preloads, and the rewarded video with its connection check and
// its wait behind a spinner. Every show answers its caller exactly once with an AdResponses
// code. It writes the ad analytics and a three-entry log kept in the settings.
//
// Made on an inactive object whose module fields are set before it is activated (see
// AdManagerVorna::Create); the first one lives for the whole run, later copies remove
// themselves.
class AdManager : public engine::Behaviour {
 public:
  using GameCallBack = std::function<void(int)>;
  using Parameters = GameEvents::TextParameters;

  static constexpr bool DelayInit = false;
  static constexpr bool debugThis = false;
  static constexpr int LOG_SIZE = 3;
  static constexpr const char* PlayerPref_Log = "adLog";
  static constexpr const char* PlayerPref_InterLastSeen = "adInterLastSeen";
  static constexpr const char* DEBUGSTRING = "AdManager: ";

  static engine::Ref<AdManager> i;

  engine::Ref<AdMediation> LoadedMediation;
  engine::Ref<AdMediation> EditorAds;
  std::map<AdId, Ad> Ads;
  int MaxWaitPanicTime = 60;
  float interstitialPacing = 0;
  std::vector<std::string> AdsWaitingFor;
  std::vector<std::string> AdsThatHaveReturnedSkippableError;
  std::vector<std::string> Logs;

  void Awake() override;
  void OnDestroy() override;

  // Hooks of the game's subclass.
  virtual void CreateAds();
  virtual void BeforeInit() {}
  virtual void NoInternet_Interstitial(GameCallBack gameCallBack);
  virtual void LogToFirebase(const Ad& ad, const std::string& eventName, const Parameters& parameters);
  virtual void OnAdClick(const Ad& ad, const Parameters& additionalDetails);
  virtual void ShowLoadingScreen() {}
  virtual void HideLoadingScreen() {}
  // The player has no connection (and the video is not loaded): the subclass tells them.
  virtual void ShowNoConnection() {}
  bool IsUserAdFree();
  virtual bool IsUserAdFree(std::string& howAdFree);

  Ad GetAdByAdId(AdId adKey) const;
  Ad GetAdFromID(const std::string& id) const;
  bool IsAdReady(AdId adKey, bool logResult);
  bool IsAdReady(const Ad& ad, bool logResult);
  void PreloadAd(AdId adKey);

  // Shows the rewarded video of the slot; gameCallBack receives exactly one AdResponses
  // code, later or at once. maxWaitTime: -1 waits up to MaxWaitPanicTime wait counts (0.5
  // per 0.2 s pause, so 60 is about 24 s), a positive value up to that many, 0 or below -1
  // not at all.
  void ShowRewardedVideo(AdId adKey, const std::string& placement, GameCallBack gameCallBack,
                         Parameters additionalFirebaseParameters = {}, int maxWaitTime = -1);
  // The game shows no interstitials: answers Success at once.
  void ShowInterstitial(AdId adKey, const std::string& placement, GameCallBack gameCallBack,
                        Parameters additionalFirebaseParameters = {}, int maxWaitTime = -1);
  void ShowBanner(AdId adKey, const std::string& placement, Parameters additionalFirebaseParameters = {});
  void DestroyBanner(AdId adKey);
  float GetBannerHeight();
  float GetCurrentInterstitialCooldown();
  bool ShouldShowInterstitial();
  void InformNoFill(const std::string& adUnitId);
  int GetNumberOfInterstitialAdsSeen();

  void InitLog();
  void LogLocal(const Ad& ad, const std::string& log);
  std::string PrintLog();

  bool IsInit();
  bool IsVerboseLoggingEnabled();
  void OpenMediationTestMenu();
  void CreateAdAndAddToDict(AdId fnAdId, AdFormat adFormat, const std::string& tagiOS,
                            const std::string& iosID, const std::string& tagAndroid,
                            const std::string& androidID);

  // The module in use: LoadedMediation, else the simulated ads.
  AdMediation* Module() const;

 protected:
  AdMediation::ManagerCallBack AdManagerCallBack(GameCallBack gameCallBack, const Ad& ad,
                                                 const std::string& placement);
  AdMediation::ClickCallBack OnAdClickCallback(const Ad& ad, const Parameters& additionalDetails);
  void ShowRewardedVideoAdAndLog(const Ad& ad, const std::string& placement,
                                 AdMediation::ManagerCallBack relay,
                                 const Parameters& additionalFirebaseParameters);
  void ShowInterstitialAndLog(const Ad& ad, const std::string& placement, AdMediation::ManagerCallBack relay,
                              AdMediation::ClickCallBack clickAction,
                              const Parameters& additionalFirebaseParameters);
  void LogAdShown(const Ad& ad, const std::string& placement, const Parameters& additionalFirebaseParameters);
  void LogNotReady(const Ad& ad, const std::string& placement, const std::string& reason);
  void LogAdFailedToShow(const Ad& ad, const std::string& placement);
  void DebugCheckFormat(AdFormat requestedFormat, const Ad& ad);
  engine::Routine CheckForInternet(std::function<void(bool)> callBack);
  engine::Routine WaitForAd(Ad ad, std::string placement, AdMediation::ManagerCallBack callBack,
                            Parameters additionalFirebaseParameters, int maxWaitTime);

 private:
  engine::Routine ShowWhenReady(Ad ad, std::string placement, GameCallBack gameCallBack,
                                Parameters additionalFirebaseParameters, int maxWaitTime);
  static void Trace(const std::string& label);
  void SendEvent(const std::string& name, const Parameters& parameters);
};

}  // namespace game
