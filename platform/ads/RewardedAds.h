#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/SimulatedVideo.h"

namespace platform {

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat = "REWARDED";
  std::string NetworkName = "Simulated";
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  std::string DspName;
  std::string WaterfallName = "Default Waterfall";
  double Revenue = 0;
};

struct AdErrorInfo {
  int Code = 0;
  std::string Message;
};

struct AdReward {
  std::string Label = "coins";
  int Amount = 1;
};

// How the simulated network answers; from "sdk"/"simulatedAds" of the configuration,
// or set by tests.
struct SimulatedAdsSettings {
  SimulatedOutcome outcome = SimulatedOutcome::Success;
  double videoSeconds = 3;
  double stopAfterSeconds = 1;  // how long a player who stops it watches
};

// The ad-mediation stand-in: rewarded videos only, with the mediation SDK's events.
// Loads answer at the next main-thread drain; a shown video is an overlay object that
// plays on game time (see SimulatedVideoOverlay) and reports its outcome through the events.
class RewardedAds {
 public:
  static void SetSdkKey(const std::string& key);  // kept, never logged
  static bool HasSdkKey();
  static void SetUserId(const std::string& id);
  static std::string UserId();
  static void SetVerboseLogging(bool on);
  static bool IsVerboseLoggingEnabled();
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetMuted(bool muted);
  static bool IsMuted();
  // The mediation test screen: lists the simulated network and the configured ad unit.
  static void ShowTestScreen();
  static bool TestScreenShown();

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});

  // The video being played, if any; the overlay and tests drive it.
  static bool IsShowing();
  static double PlayingSecondsLeft();
  static void Tick(double dt);
  static void ClosePlayingAd();
  static void ClickPlayingAd();

  static void SetSimulation(const SimulatedAdsSettings& settings);
  static SimulatedAdsSettings Simulation();
  static void Reset();

  static inline AdEvent<> OnInitialized;
  static inline AdEvent<std::string, AdInfo> OnLoaded;
  static inline AdEvent<std::string, AdErrorInfo> OnLoadFailed;
  static inline AdEvent<std::string, AdInfo> OnDisplayed;
  static inline AdEvent<std::string, AdErrorInfo, AdInfo> OnDisplayFailed;
  static inline AdEvent<std::string, AdInfo> OnClicked;
  static inline AdEvent<std::string, AdInfo> OnHidden;
  static inline AdEvent<std::string, AdReward, AdInfo> OnRewardReceived;
  static inline AdEvent<std::string, AdInfo> OnRevenuePaid;
};

}  // namespace platform
