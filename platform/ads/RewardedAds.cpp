/*
 * Plays the part of a rewarded video SDK inside the process, with one file-wide State behind the
 * static methods. The order is initialise, load, show: the first two answer later through the main
 * thread's queue, while a show starts at once. Tick or ClosePlayingAd then brings the video to its
 * end, and Finish reports the result to the listeners. Reset discards everything, including
 * answers still queued.
 */
#include "platform/ads/RewardedAds.h"

#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "platform/ads/SimulatedVideoOverlay.h"
#include "platform/http/ServiceConfig.h"

namespace platform {
namespace {

// The ad on screen. The info is kept from the show, so the click, reward and hidden events carry
// the same placement.
struct Playing {
  std::string adUnit;
  AdInfo info;
  SimulatedVideo video;
  SimulatedOutcome outcome;
};

// An ad unit moves from loading to ready and leaves ready when it is shown. It is never in both
// sets, and at most one ad plays at a time.
struct State {
  std::string sdkKey;
  std::string userId;
  bool verbose = false;
  bool initialized = false;
  bool muted = false;
  bool testScreenShown = false;
  std::set<std::string> ready;
  std::set<std::string> loading;
  // Empty means that the configuration is read anew at each use; settings given through
  // SetSimulation win until a reset.
  std::optional<SimulatedAdsSettings> settings;
  std::optional<Playing> playing;
  engine::Ref<engine::GameObject> overlay;
  uint64_t loads = 0;  // cancels loads that were pending at a reset
};
State state;

// An outcome text other than the three tested here keeps the default of SimulatedAdsSettings.
SimulatedAdsSettings FromConfig() {
  SimulatedAdsSettings s;
  std::string outcome = ServiceConfig::Text("/sdk/simulatedAds/outcome", "success");
  if (outcome == "stopped") s.outcome = SimulatedOutcome::PlayerStopped;
  if (outcome == "nofill") s.outcome = SimulatedOutcome::NoFill;
  if (outcome == "failure") s.outcome = SimulatedOutcome::Failure;
  s.videoSeconds = ServiceConfig::Number("/sdk/simulatedAds/videoSeconds", 3);
  s.stopAfterSeconds = ServiceConfig::Number("/sdk/simulatedAds/stopAfterSeconds", 1);
  return s;
}

void Verbose(const std::string& line) {
  if (state.verbose) engine::Debug::Log("Simulated ads - " + line);
}

// The placement is empty for a load, since it is chosen only when the ad is shown.
AdInfo InfoFor(const std::string& adUnit, const std::string& placement) {
  AdInfo info;
  info.AdUnitIdentifier = adUnit;
  info.Placement = placement;
  info.NetworkPlacement = "simulated-rewarded";
  info.CreativeIdentifier = "simulated-creative";
  info.DspName = "";
  info.Revenue = 0.01;
  return info;
}

// Does nothing when there is no overlay, as when the ad was shown without an engine.
void RemoveOverlay() {
  if (auto* obj = state.overlay.get()) engine::Destroy(obj);
  state.overlay.reset();
}

// Needs a playing ad. The ad is moved out and the overlay removed before any listener runs, so a
// listener may show the next ad at once without being refused or losing the new overlay. The
// reward, given only for a watched video, comes before the hidden event; an ad ended early sends
// the hidden event alone.
void Finish() {
  auto p = std::move(*state.playing);
  state.playing.reset();
  RemoveOverlay();
  if (p.video.state() == SimulatedVideo::State::Watched) {
    Verbose("reward received for " + p.info.Placement);
    RewardedAds::OnRewardReceived.Invoke(p.adUnit, AdReward{}, p.info);
  }
  RewardedAds::OnHidden.Invoke(p.adUnit, p.info);
}

}  // namespace

void RewardedAds::SetSdkKey(const std::string& key) { state.sdkKey = key; }
bool RewardedAds::HasSdkKey() { return !state.sdkKey.empty(); }
void RewardedAds::SetUserId(const std::string& id) { state.userId = id; }
std::string RewardedAds::UserId() { return state.userId; }
void RewardedAds::SetVerboseLogging(bool on) { state.verbose = on; }
bool RewardedAds::IsVerboseLoggingEnabled() { return state.verbose; }
bool RewardedAds::IsInitialized() { return state.initialized; }
void RewardedAds::SetMuted(bool muted) { state.muted = muted; }
bool RewardedAds::IsMuted() { return state.muted; }
bool RewardedAds::TestScreenShown() { return state.testScreenShown; }

void RewardedAds::InitializeSdk() {
  if (state.initialized) return;
  uint64_t generation = state.loads;
  // Two calls before the queue runs enqueue two callbacks; the second finds the flag set and
  // returns, so OnInitialized fires once.
  engine::MainThread::Enqueue([generation] {
    if (generation != state.loads || state.initialized) return;
    state.initialized = true;
    Verbose("initialised");
    OnInitialized.Invoke();
  });
}

// Says whether an ad unit is configured without writing its identifier to the log.
void RewardedAds::ShowTestScreen() {
  state.testScreenShown = true;
  std::string unit = ServiceConfig::Text("/sdk/rewardedAdUnit");
  engine::Debug::Log(std::string("Mediation test screen - network: Simulated (") +
                     ToString(Simulation().outcome) + "), rewarded ad unit " +
                     (unit.empty() ? "not configured" : "configured") + ", SDK " +
                     (state.initialized ? "initialised" : "not initialised"));
}

void RewardedAds::SetSimulation(const SimulatedAdsSettings& settings) { state.settings = settings; }
SimulatedAdsSettings RewardedAds::Simulation() { return state.settings ? *state.settings : FromConfig(); }

void RewardedAds::LoadRewardedAd(const std::string& adUnitId) {
  // These cases return without an event, so a caller that loads before OnInitialized hears nothing
  // and must ask again.
  if (!state.initialized || state.ready.count(adUnitId) || state.loading.count(adUnitId)) return;
  state.loading.insert(adUnitId);
  uint64_t generation = state.loads;
  // Fixed at the time of the request; settings changed while the load is queued do not affect it.
  SimulatedOutcome outcome = Simulation().outcome;
  engine::MainThread::Enqueue([adUnitId, generation, outcome] {
    // A load queued at count 0 is dropped once a reset has made the count 1. It must not touch the
    // sets either, as the same unit may be loading again in the new state.
    if (generation != state.loads) return;
    state.loading.erase(adUnitId);
    // The unit is already out of loading here, so a listener may request it again straight away.
    if (outcome == SimulatedOutcome::NoFill) {
      Verbose("no fill for " + adUnitId);
      OnLoadFailed.Invoke(adUnitId, AdErrorInfo{204, "No Fill"});
      return;
    }
    state.ready.insert(adUnitId);
    Verbose("loaded " + adUnitId);
    OnLoaded.Invoke(adUnitId, InfoFor(adUnitId, ""));
  });
}

bool RewardedAds::IsRewardedAdReady(const std::string& adUnitId) { return state.ready.count(adUnitId) > 0; }

void RewardedAds::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  AdInfo info = InfoFor(adUnitId, placement);
  auto settings = Simulation();
  // Tested before readiness, so a show refused because of another ad keeps its own loaded ad for
  // later.
  if (state.playing) {
    OnDisplayFailed.Invoke(adUnitId, AdErrorInfo{-23, "Another ad is showing"}, info);
    return;
  }
  if (!state.ready.count(adUnitId)) {
    OnDisplayFailed.Invoke(adUnitId, AdErrorInfo{-24, "Ad not ready"}, info);
    return;
  }
  state.ready.erase(adUnitId);  // one show per load
  // The load is already used up, so a failed display needs a new load before the next try.
  if (settings.outcome == SimulatedOutcome::Failure) {
    OnDisplayFailed.Invoke(adUnitId, AdErrorInfo{-23, "Failed to display"}, info);
    return;
  }
  // Only the stopped outcome passes a real stopping time, 1 second into a 3 second video with the
  // fallback settings; the others pass -1.
  double stopAfter = settings.outcome == SimulatedOutcome::PlayerStopped ? settings.stopAfterSeconds : -1;
  state.playing = Playing{adUnitId, info, SimulatedVideo(settings.videoSeconds, stopAfter), settings.outcome};
  // Without an engine there is no overlay, but the ad still plays as long as Tick is called. The
  // overlay is kept across scene loads because the ad in State outlives them too.
  if (engine::Engine::Exists()) {
    auto* obj = engine::CreateObject("SimulatedRewardedVideo");
    engine::DontDestroyOnLoad(obj);
    obj->AddComponent<SimulatedVideoOverlay>();
    state.overlay = obj;
  }
  Verbose("showing " + adUnitId + " at " + placement);
  OnDisplayed.Invoke(adUnitId, info);
  // Revenue is reported when the ad appears, whether or not the player watches to the end.
  OnRevenuePaid.Invoke(adUnitId, info);
}

bool RewardedAds::IsShowing() { return state.playing.has_value(); }
double RewardedAds::PlayingSecondsLeft() { return state.playing ? state.playing->video.remaining() : 0.0; }

void RewardedAds::Tick(double dt) {
  // Finish clears the playing ad, so its end is reported once and later ticks do nothing.
  if (state.playing && state.playing->video.Advance(dt)) Finish();
}

void RewardedAds::ClosePlayingAd() {
  if (state.playing && state.playing->video.Close()) Finish();
}

void RewardedAds::ClickPlayingAd() {
  if (state.playing) OnClicked.Invoke(state.playing->adUnit, state.playing->info);
}

void RewardedAds::Reset() {
  // The overlay goes first, because replacing the state drops the only reference kept to it here.
  // The load count carries on instead of restarting at zero, which is how queued callbacks
  // recognise that they are out of date. A playing ad ends without any event.
  RemoveOverlay();
  uint64_t generation = state.loads + 1;
  state = State{};
  state.loads = generation;
  OnInitialized.Clear();
  OnLoaded.Clear();
  OnLoadFailed.Clear();
  OnDisplayed.Clear();
  OnDisplayFailed.Clear();
  OnClicked.Clear();
  OnHidden.Clear();
  OnRewardReceived.Clear();
  OnRevenuePaid.Clear();
}

namespace {
// Registered during static initialisation. Reset also clears the listeners and the SDK key, so
// these have to be set after the engine has been created.
[[maybe_unused]] const bool kRewardedAdsReset =
    engine::StaticState::Register("RewardedAds", [] { RewardedAds::Reset(); });
}  // namespace

}  // namespace platform
