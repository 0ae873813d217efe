/*
 * Holds the texts that ad analytics are built from, grouped as event names, parameter names and
 * fixed parameter values, so that callers share one spelling.
 */
#pragma once

namespace game {

// The analytics names of the ad layer.
struct AdFirebaseKeys {
  struct Events {
    static constexpr const char* adNotReady = "adNotReady";
    static constexpr const char* adShown = "adShown";
    static constexpr const char* adFailedToShow = "adFailedToShow";
    // Here and in the next constant the text lacks the "ad" that begins the constant's name,
    // unlike the three above, so a search by one will not find the other.
    static constexpr const char* adFirstInterstitialLoadComplete = "firstInterstitialLoadComplete";
    static constexpr const char* adFirstInterstitialNotReadyInTime = "firstInterstitialNotReadyInTime";
  };
  struct ParameterKeys {
    static constexpr const char* adKey = "adKey";
    static constexpr const char* reason = "reason";
    static constexpr const char* platform = "platform";
    static constexpr const char* adFormat = "adFormat";
    static constexpr const char* placement = "placement";
  };
  struct ParameterValues {
    static constexpr const char* exceededPanicTimer = "exceededPanicTimer";
    static constexpr const char* exceededWaitTime = "exceededWaitTime";
  };
};

}  // namespace game
