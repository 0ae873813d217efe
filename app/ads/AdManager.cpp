/*
 * Keeps a table of ad slots and turns requests for them into calls on a mediation module, handing
 * the result back to the caller as a status code. A rewarded video that is ready goes straight to
 * the module; otherwise a coroutine checks the connection and then waits behind the loading screen
 * while the ad loads. Both paths wrap the caller's function in a relay that maps the module's
 * answer to a code, drops repeats and feeds the analytics and the local log. InformNoFill cuts a
 * running wait short through two lists of ad ids shared with WaitForAd. Awake has to run first: it
 * claims the static instance, fills the table, restores the stored log and starts the module.
 */
#include "app/ads/AdManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "app/ads/AdFirebaseKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Screen.h"
#include "platform/ads/RewardedAds.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/WebRequest.h"
#include "platform/settings/SettingsStore.h"

namespace game {
namespace {

using Keys = AdFirebaseKeys::ParameterKeys;

const char* PlatformName() {
  switch (engine::Application::platform) {
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IPhone:
      return "IPhonePlayer";
    case engine::RuntimePlatform::Desktop:
      return "Desktop";
    case engine::RuntimePlatform::Headless:
      return "Headless";
  }
  // Reached only if the platform holds a value outside the cases above; the switch has no default,
  // so a compiler can still warn about an enumerator added later.
  return "Headless";
}

// Erases the first equal entry only and does nothing when there is none. Two waits for the same ad
// id each push their own entry, so the one that ends first must leave the other's in place.
void RemoveOne(std::vector<std::string>& list, const std::string& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

bool Holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The constant is never read; it exists so that its initializer registers the reset of the static
// instance during static initialization.
[[maybe_unused]] const bool kAdManagerReset =
    engine::StaticState::Register("AdManager", [] { AdManager::i.reset(); });

}  // namespace

engine::Ref<AdManager> AdManager::i;

void AdManager::Trace(const std::string& label) { engine::Debug::Log("AdManager - " + label); }

void AdManager::SendEvent(const std::string& name, const Parameters& parameters) {
  GameEvents::Log(name, parameters, true);
}

// ---- Creation ---------------------------------------------------------------------------

void AdManager::Awake() {
  Trace("Awake");
  if (i && i.get() != this) {
    // The first manager keeps the table and the log; this copy goes before touching anything.
    // Its refs read null at once; the engine frees it at the end of the frame, since an
    // object cannot be freed while its own creation is still running.
    engine::Destroy(gameObject());
    return;
  }
  // From here on this object is the one manager. The table is filled and the stored log read
  // before the module starts, so whatever the module triggers during Init finds both in place.
  i = this;
  engine::DontDestroyOnLoad(gameObject());
  if (!LoadedMediation) LoadedMediation = EditorAds;
  // Overwritten on each start, so a date stored by an earlier run never reaches the cooldown
  // calculation.
  platform::Prefs::SetString(PlayerPref_InterLastSeen, "01/01/1997");
  CreateAds();
  if (DelayInit) return;
  Trace("Init - Start");
  // Must come before the module's Init: InitLog clears Logs before reading the settings, so an
  // entry added earlier would be lost from memory.
  InitLog();
  BeforeInit();
  if (AdMediation* module = Module())
    module->Init();
  else
    engine::Debug::LogWarning("AdManager - no mediation module: every show answers Failure");
  Trace("Init - End");
}

// A duplicate removed by Awake leaves the static ref alone, since that still points to the first
// manager. The second test covers the live manager's own end, when the ref may already read null
// and the comparison with this would fail.
void AdManager::OnDestroy() {
  if (i.get() == this || !i) i.reset();
}

// Looked up anew on each use, so a module that has gone away gives way to the simulated ads. The
// result is null when neither is set, and callers have to check for that.
AdMediation* AdManager::Module() const {
  if (AdMediation* m = LoadedMediation.get()) return m;
  return EditorAds.get();
}

// ---- Hooks ------------------------------------------------------------------------------

void AdManager::CreateAds() { Trace("CreateAds"); }

void AdManager::NoInternet_Interstitial(GameCallBack gameCallBack) {
  Trace("NoInternet_Interstitial");
  if (gameCallBack) gameCallBack(AdResponses::Failure);
  HideLoadingScreen();
}

// Does nothing by default. LogNotReady reports through this hook alone, so its events go nowhere
// unless a subclass overrides it.
void AdManager::LogToFirebase(const Ad&, const std::string&, const Parameters&) {}
void AdManager::OnAdClick(const Ad&, const Parameters&) {}

// Forwards to the virtual overload, so a subclass that overrides that one changes the answer of
// both.
bool AdManager::IsUserAdFree() {
  std::string ignored;
  return IsUserAdFree(ignored);
}

bool AdManager::IsUserAdFree(std::string& howAdFree) {
  howAdFree.clear();
  return false;
}

// ---- Slots ------------------------------------------------------------------------------

Ad AdManager::GetAdByAdId(AdId adKey) const {
  Trace(std::string("GetAdByAdId(") + ToString(adKey) + ")");
  auto it = Ads.find(adKey);
  return it != Ads.end() ? it->second : Ad::NotFound();
}

// Scans the table in slot order, so if two slots share a network id, the one with the lower AdId
// is returned.
Ad AdManager::GetAdFromID(const std::string& id) const {
  Trace("GetAdFromID(" + id + ")");
  for (const auto& [slot, ad] : Ads)
    if (ad.GetID() == id) return ad;
  return Ad::NotFound();
}

// The first entry for a slot wins; a second attempt logs an error and leaves the table unchanged.
void AdManager::CreateAdAndAddToDict(AdId fnAdId, AdFormat adFormat, const std::string& tagiOS,
                                     const std::string& iosID, const std::string& tagAndroid,
                                     const std::string& androidID) {
  Trace("createAdAndAddToDict");
  if (Ads.count(fnAdId)) {
    engine::Debug::LogError(std::string("AdManager - slot ") + ToString(fnAdId) + " is already in the table");
    return;
  }
  Ads.emplace(fnAdId, Ad(fnAdId, adFormat, tagiOS, iosID, tagAndroid, androidID, ""));
}

// A diagnostic only: a mismatch is logged when debugThis is on, and the request goes ahead either
// way.
void AdManager::DebugCheckFormat(AdFormat requestedFormat, const Ad& ad) {
  Trace("DebugCheckFormat");
  if (debugThis && ad.AdFormat != requestedFormat)
    engine::Debug::LogWarning(std::string(DEBUGSTRING) + "format " + ToString(ad.AdFormat) + " asked as " +
                              ToString(requestedFormat));
}

// ---- Readiness and preload --------------------------------------------------------------

bool AdManager::IsAdReady(AdId adKey, bool logResult) {
  if (logResult) Trace(std::string("isAdReady - adKey = '") + ToString(adKey) + "'");
  return IsAdReady(GetAdByAdId(adKey), logResult);
}

// Without a module, interstitials and rewarded videos count as not ready, while a banner counts as
// ready regardless. An exception from the module is reported as an event and read as not ready, so
// a polling loop such as WaitForAd carries on.
bool AdManager::IsAdReady(const Ad& ad, bool logResult) {
  if (logResult) Trace("isAdReady - ad = '" + ad.PrintInfo() + "'");
  AdMediation* module = Module();
  try {
    switch (ad.AdFormat) {
      case AdFormat::Interstitial:
        return module && module->isInterstitialReady(ad);
      case AdFormat::Reward:
        return module && module->isRewardAdReady(ad);
      case AdFormat::Banner:
        return true;
      case AdFormat::Error:
      case AdFormat::MRect:
        return false;
    }
  } catch (const std::exception& e) {
    SendEvent("isAdReadyException", {{"message", e.what()}});
  }
  return false;
}

void AdManager::PreloadAd(AdId adKey) {
  Trace(std::string("PreloadAd ") + ToString(adKey));
  Ad ad = GetAdByAdId(adKey);
  DebugCheckFormat(ad.AdFormat, ad);
  AdMediation* module = Module();
  if (!module) return;
  try {
    if (ad.AdFormat == AdFormat::Interstitial) module->PreloadInterstitial(ad, false);
    if (ad.AdFormat == AdFormat::Reward) module->PreloadRewardAd(ad);
  } catch (const std::exception& e) {
    SendEvent("PreloadAdException", {{"message", e.what()}});
  }
}

// ---- Rewarded video ---------------------------------------------------------------------

void AdManager::ShowRewardedVideo(AdId adKey, const std::string& placement, GameCallBack gameCallBack,
                                  Parameters additionalFirebaseParameters, int maxWaitTime) {
  Trace("ShowRewardedVideo");
  Ad ad = GetAdByAdId(adKey);
  DebugCheckFormat(AdFormat::Reward, ad);
  // Answered at once, before any connection check or spinner, because there is no ad to wait for.
  if (ad.AdID == AdId::AdNotFound) {
    if (gameCallBack) gameCallBack(AdResponses::Failure);
    return;
  }
  AdMediation* module = Module();
  if (module && module->isRewardAdReady(ad)) {
    // The relay is built before the show, so a module that answers from inside its own call still
    // goes through the mapping and the single-answer rule.
    ShowRewardedVideoAdAndLog(ad, placement, AdManagerCallBack(std::move(gameCallBack), ad, placement),
                              additionalFirebaseParameters);
    return;
  }
  StartCoroutine(ShowWhenReady(ad, placement, std::move(gameCallBack),
                               std::move(additionalFirebaseParameters), maxWaitTime));
}

// Takes its arguments by value because the coroutine outlives the call that started it; references
// to the caller's strings or callback could dangle after the first suspension.
engine::Routine AdManager::ShowWhenReady(Ad ad, std::string placement, GameCallBack gameCallBack,
                                         Parameters additionalFirebaseParameters, int maxWaitTime) {
  bool connected = false;
  // Capturing the local by reference works because this coroutine stays suspended, with its frame
  // alive, until the check has finished and called back.
  co_await CheckForInternet([&connected](bool answer) { connected = answer; });
  // Accepts -1 and positive waits. With 0 or, say, -5 the connection is still checked, but the
  // request then fails without waiting.
  if (connected && (maxWaitTime == -1 || maxWaitTime > 0)) {
    co_await WaitForAd(ad, placement, AdManagerCallBack(std::move(gameCallBack), ad, placement),
                       std::move(additionalFirebaseParameters), maxWaitTime);
    co_return;
  }
  // The callback was moved only in the branch above, so it is still intact here. It is called
  // directly instead of through the relay: this outcome is reported as not ready, not as a failed
  // show, and adds no local log entry.
  LogNotReady(ad, placement, AdFirebaseKeys::ParameterValues::exceededWaitTime);
  if (!connected) ShowNoConnection();
  if (gameCallBack) gameCallBack(AdResponses::Failure);
  HideLoadingScreen();
}

void AdManager::ShowRewardedVideoAdAndLog(const Ad& ad, const std::string& placement,
                                          AdMediation::ManagerCallBack relay,
                                          const Parameters& additionalFirebaseParameters) {
  Trace("showRewardedVideoAdAndLog");
  engine::Debug::Log(std::string("showRewarded IsMuted: ") +
                     (platform::RewardedAds::IsMuted() ? "True" : "False"));
  AdMediation* module = Module();
  if (!module) {
    // Goes through the relay, so the failure is logged like one reported by a module.
    relay(AdResponse(AdResponses::Failure, ad, "No mediation module"));
    return;
  }
  // A show the module refused has been answered Failure already and was never shown.
  if (module->ShowRewardedVideo(ad, placement, relay, OnAdClickCallback(ad, additionalFirebaseParameters)))
    LogAdShown(ad, placement, additionalFirebaseParameters);
}

// Calls back once, after the request has ended or at once when no address is configured. Only a
// request that ends in Success counts as connected.
engine::Routine AdManager::CheckForInternet(std::function<void(bool)> callBack) {
  Trace("CheckForInternet");
  std::string url = platform::ServiceConfig::Host("connectionCheck");
  bool connected = false;
  if (url.empty()) {
    engine::Debug::LogWarning("AdManager - no connection-check address configured; counted as not connected");
  } else {
    auto request = platform::WebRequest::Get(url + "/", 15);
    co_await request;
    connected = request->result() == platform::WebResult::Success;
  }
  callBack(connected);
}

// Polls readiness until the ad is ready, a no-fill report arrives or the counter reaches the
// limit, then answers through callBack or hands it on to the show. If the ad is ready on entry,
// the loop body never runs and no spinner appears.
engine::Routine AdManager::WaitForAd(Ad ad, std::string placement, AdMediation::ManagerCallBack callBack,
                                     Parameters additionalFirebaseParameters, int maxWaitTime) {
  Trace("WaitForAd");
  float counter = 0;
  // A positive maxWaitTime is the limit itself; anything else falls back to MaxWaitPanicTime. With
  // a limit of 5 the counter goes from 0.5 to 5 in nine pauses of 0.2 s, so the wait lasts about
  // 1.8 s, not 5.
  const int limit = maxWaitTime > 0 ? maxWaitTime : MaxWaitPanicTime;
  bool skip = false;
  const std::string id = ad.GetID();
  // Must precede the preload: InformNoFill ignores ids that are not in this list, so a no-fill
  // reported from inside the preload call would otherwise be lost.
  AdsWaitingFor.push_back(id);
  while (!IsAdReady(ad, true) && counter < static_cast<float>(limit) && !skip) {
    if (Holds(AdsThatHaveReturnedSkippableError, id)) {
      skip = true;
    } else if (counter == 0) {
      ShowLoadingScreen();
      // The load of the ad's own kind: a rewarded video is loaded as one.
      PreloadAd(ad.AdID);
      // Moves the counter off zero so the preload is requested just once. There is no pause on
      // this pass, so an ad that loads immediately is noticed at the next loop test.
      counter += 0.5f;
    } else {
      co_await engine::WaitForSeconds{0.2f};
      counter += 0.5f;
    }
  }
  // Removes the no-fill report together with the wait, so a later request for the same id does not
  // give up on an old report.
  RemoveOne(AdsThatHaveReturnedSkippableError, id);
  RemoveOne(AdsWaitingFor, id);
  HideLoadingScreen();

  // Checked before skip, so an ad that became ready is shown even if a no-fill was reported during
  // the wait.
  if (IsAdReady(ad, true)) {
    if (ad.AdFormat == AdFormat::Interstitial) {
      ShowInterstitialAndLog(ad, placement, callBack, OnAdClickCallback(ad, additionalFirebaseParameters),
                             additionalFirebaseParameters);
      co_return;
    }
    if (ad.AdFormat == AdFormat::Reward) {
      ShowRewardedVideoAdAndLog(ad, placement, callBack, additionalFirebaseParameters);
      co_return;
    }
    // No other kind can be shown from here; its caller still gets its answer.
    callBack(AdResponse(AdResponses::Failure, ad, std::string("Cannot show a ") + ToString(ad.AdFormat)));
    co_return;
  }
  if (skip) {
    callBack(AdResponse(AdResponses::NoFill, ad, "No Fill"));
    co_return;
  }
  // Only a wait that ran out of time gets here; a no-fill has already been answered above and
  // sends no not-ready event.
  LogNotReady(ad, placement,
              limit == MaxWaitPanicTime ? AdFirebaseKeys::ParameterValues::exceededPanicTimer
                                        : AdFirebaseKeys::ParameterValues::exceededWaitTime);
  callBack(AdResponse(AdResponses::Failure, ad, "Preload timed out"));
}

AdMediation::ManagerCallBack AdManager::AdManagerCallBack(GameCallBack gameCallBack, const Ad& ad,
                                                          const std::string& placement) {
  Trace("AdManagerCallBack");
  // The answer may arrive after the manager is gone. The ref then reads null and the logging is
  // dropped, but the caller still gets its code.
  engine::Ref<AdManager> self(this);
  // Shared on the heap because std::function copies its captures: with a plain bool, each copy of
  // the relay would track its own answer and a second one could slip through.
  auto answered = std::make_shared<bool>(false);
  return
      [self, gameCallBack = std::move(gameCallBack), relayAd = ad, placement, answered](const AdResponse& r) {
        // A module that answers twice still gives its caller one answer.
        if (*answered) return;
        *answered = true;
        int code = 0;
        // Only Failure sends the failed-to-show event. A stopped video and a no-fill pass through
        // with their own codes, and any other status reaches the caller as Success.
        switch (r.Status) {
          case AdResponses::Failure:
            if (AdManager* m = self.get()) m->LogAdFailedToShow(r.Ad, placement);
            code = AdResponses::Failure;
            break;
          case AdResponses::PlayerStoppedReward:
          case AdResponses::NoFill:
            code = r.Status;
            break;
          default:
            code = AdResponses::Success;
            break;
        }
        if (gameCallBack) gameCallBack(code);
        // Banner answers are left out of the local log, which has room for only LOG_SIZE entries.
        if (relayAd.AdFormat != AdFormat::Banner)
          if (AdManager* m = self.get()) m->LogLocal(r.Ad, r.LogInfo);
      };
}

AdMediation::ClickCallBack AdManager::OnAdClickCallback(const Ad& ad, const Parameters& additionalDetails) {
  Trace("onAdClickCallback");
  engine::Ref<AdManager> self(this);
  // Holds copies of the ad and its details, since a click can come long after the show call has
  // returned; once the manager is gone, a click does nothing.
  return [self, ad, additionalDetails](int) {
    if (AdManager* m = self.get()) m->OnAdClick(ad, additionalDetails);
  };
}

// ---- Interstitials and banners (the game shows neither) ---------------------------------

void AdManager::ShowInterstitial(AdId, const std::string&, GameCallBack gameCallBack, Parameters, int) {
  ShouldShowInterstitial();
  if (gameCallBack) gameCallBack(AdResponses::Success);
}

void AdManager::ShowInterstitialAndLog(const Ad& ad, const std::string& placement,
                                       AdMediation::ManagerCallBack relay,
                                       AdMediation::ClickCallBack clickAction,
                                       const Parameters& additionalFirebaseParameters) {
  Trace("showInterstitialAndLog");
  engine::Debug::Log(std::string("showInterstitial IsMuted: ") +
                     (platform::RewardedAds::IsMuted() ? "True" : "False"));
  platform::Prefs::SetInt("NumAdsShown", GetNumberOfInterstitialAdsSeen() + 1);
  AdMediation* module = Module();
  if (!module) {
    relay(AdResponse(AdResponses::Failure, ad, "No mediation module"));
    return;
  }
  if (module->ShowInterstitial(ad, placement, relay, std::move(clickAction)))
    LogAdShown(ad, placement, additionalFirebaseParameters);
  // The slot is copied out because ad is a reference that may no longer be valid when the delayed
  // preload of the next interstitial runs.
  const AdId slot = ad.AdID;
  Invoke([this, slot] { PreloadAd(slot); }, 0.2f);
}

// Returns false on every path; the stored date is read only for the debug message.
bool AdManager::ShouldShowInterstitial() {
  std::string howAdFree;
  if (!IsUserAdFree(howAdFree)) {
    engine::DateTime last = engine::DateTime::ParseOrMin(
        platform::Prefs::GetString(PlayerPref_InterLastSeen, "01/01/1997") + " 12:00:00 AM");
    if (debugThis)
      engine::Debug::Log(std::string(DEBUGSTRING) + "seconds since the last interstitial: " +
                         std::to_string((engine::Clock::Now() - last).TotalSeconds()));
  }
  return false;
}

// Returns the seconds left before the pacing interval is over, or 0 once it has passed. With a
// pacing of 30 and 10 s since the stored date the result is 20. A date that cannot be parsed
// counts as the earliest possible one, which leaves no cooldown.
float AdManager::GetCurrentInterstitialCooldown() {
  auto parsed =
      engine::DateTime::ParseDate(platform::Prefs::GetString(PlayerPref_InterLastSeen, "01/01/1997"));
  engine::DateTime last = parsed ? *parsed : engine::DateTime::MinValue();
  double since = (engine::Clock::Now() - last).TotalSeconds();
  return since < interstitialPacing ? static_cast<float>(interstitialPacing - since) : 0.f;
}

void AdManager::ShowBanner(AdId adKey, const std::string& placement,
                           Parameters additionalFirebaseParameters) {
  Trace("ShowBanner");
  if (IsUserAdFree()) return;
  Ad ad = GetAdByAdId(adKey);
  DebugCheckFormat(AdFormat::Banner, ad);
  AdMediation* module = Module();
  if (!module) return;
  try {
    LogAdShown(ad, placement, additionalFirebaseParameters);
    // The caller of a banner gets no answer, so the relay wraps an empty function; a Failure is
    // still logged through it.
    module->ShowBanner(ad, placement, AdManagerCallBack([](int) {}, ad, placement),
                       OnAdClickCallback(ad, additionalFirebaseParameters));
  } catch (const std::exception& e) {
    SendEvent("ShowBannerException", {{"message", e.what()}});
  }
}

void AdManager::DestroyBanner(AdId adKey) {
  Trace("DestroyBanner");
  Ad ad = GetAdByAdId(adKey);
  DebugCheckFormat(AdFormat::Banner, ad);
  if (AdMediation* module = Module()) module->DestroyBanner(ad);
}

float AdManager::GetBannerHeight() {
  Trace("GetBannerHeight");
  if (AdMediation* module = Module()) return module->GetBannerHeight();
  // Without a module the height is estimated as 15% of the screen, for example 300 on a screen
  // 2000 high.
  return 0.15f * static_cast<float>(engine::Screen::height);
}

int AdManager::GetNumberOfInterstitialAdsSeen() {
  Trace("GetNumberOfInterstitialAdsSeen");
  return platform::Prefs::GetInt("NumAdsShown", 0);
}

// Takes the network's ad unit id, not a slot. A report counts only while a wait for that id is
// running and is stored once; WaitForAd sees it on its next pass and answers NoFill.
void AdManager::InformNoFill(const std::string& adUnitId) {
  Trace("InformNoFill");
  if (Holds(AdsWaitingFor, adUnitId) && !Holds(AdsThatHaveReturnedSkippableError, adUnitId))
    AdsThatHaveReturnedSkippableError.push_back(adUnitId);
}

// ---- Analytics --------------------------------------------------------------------------

void AdManager::LogAdShown(const Ad& ad, const std::string& placement,
                           const Parameters& additionalFirebaseParameters) {
  Trace("LogAdShown");
  Parameters parameters = additionalFirebaseParameters;
  // A caller's own value of one of these names gives way to the ad's.
  GameEvents::Put(parameters, Keys::adKey, ad.GetTag());
  GameEvents::Put(parameters, Keys::adFormat, ToString(ad.AdFormat));
  GameEvents::Put(parameters, Keys::placement, placement);
  GameEvents::Put(parameters, Keys::platform, PlatformName());
  SendEvent(AdFirebaseKeys::Events::adShown, parameters);
}

// Goes through the LogToFirebase hook, unlike the other two reports, which are sent directly; the
// subclass therefore decides what becomes of it.
void AdManager::LogNotReady(const Ad& ad, const std::string& placement, const std::string& reason) {
  Trace("logNotReady");
  LogToFirebase(ad, AdFirebaseKeys::Events::adNotReady,
                {{Keys::adKey, ad.GetTag()},
                 {Keys::adFormat, ToString(ad.AdFormat)},
                 {Keys::placement, placement},
                 {Keys::reason, reason},
                 {Keys::platform, PlatformName()}});
}

void AdManager::LogAdFailedToShow(const Ad& ad, const std::string& placement) {
  Trace("logAdFailedToShow");
  SendEvent(AdFirebaseKeys::Events::adFailedToShow, {{Keys::adKey, ad.GetTag()},
                                                     {Keys::adFormat, ToString(ad.AdFormat)},
                                                     {Keys::placement, placement},
                                                     {Keys::platform, PlatformName()}});
}

// ---- The local log ----------------------------------------------------------------------

void AdManager::InitLog() {
  Trace("initLog");
  Logs.clear();
  for (int k = 0; k < LOG_SIZE; ++k) {
    std::string entry = platform::Prefs::GetString(PlayerPref_Log + std::to_string(k));
    if (!entry.empty()) Logs.push_back(std::move(entry));
  }
}

// Appends the entry, drops the oldest beyond LOG_SIZE and rewrites each key, because a drop shifts
// every position. With a, b, c stored, adding d leaves b, c, d under adLog0 to adLog2.
void AdManager::LogLocal(const Ad& ad, const std::string& log) {
  Trace("LogLocal");
  Logs.push_back("<b>" + engine::Clock::Now().ToStoredString() + "</b>\n" + ad.PrintInfo() + log);
  while (Logs.size() > static_cast<size_t>(LOG_SIZE)) Logs.erase(Logs.begin());
  for (size_t k = 0; k < Logs.size(); ++k)
    platform::Prefs::SetString(PlayerPref_Log + std::to_string(k), Logs[k]);
}

// Reads the settings instead of Logs and walks the keys downwards, so the newest entry comes
// first. Each key adds a line break, even one with nothing stored.
std::string AdManager::PrintLog() {
  Trace("PrintLog");
  std::string text;
  for (int k = LOG_SIZE - 1; k >= 0; --k)
    text += platform::Prefs::GetString(PlayerPref_Log + std::to_string(k)) + "\n";
  return text;
}

// ---- Forwarding -------------------------------------------------------------------------

bool AdManager::IsInit() {
  Trace("isInit");
  AdMediation* module = Module();
  if (!module) {
    Trace("isInit: No module loaded");
    return false;
  }
  return module->IsInit();
}

bool AdManager::IsVerboseLoggingEnabled() {
  Trace("isVerboseLoggingEnabled");
  AdMediation* module = Module();
  return module && module->isVerboseLoggingEnabled();
}

void AdManager::OpenMediationTestMenu() {
  Trace("OpenMediationTestMenu");
  if (AdMediation* module = Module()) module->OpenMediationTestMenu();
}

}  // namespace game
