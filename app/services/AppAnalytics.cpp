/*
 * Passes events, user properties and attribution calls to the platform services and reads remote
 * values back as text or numbers. The event overloads share one path: a readiness gate, the
 * building of parameters, then the send, with exceptions from the last two turned into log lines.
 * Remote reads fall back to a table of shipped defaults that is loaded once. At boot
 * FirebaseSetProperties starts a chain: the vendor-id answer sets a property, a queued step stores
 * it, and ContinueSetProperties raises firebaseInitialized. The state is static, and Reset puts it
 * back to its starting values.
 */
#include "app/services/AppAnalytics.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/economy/PlayerManager.h"
#include "app/extensions/StringExtensions.h"
#include "app/services/NativeCode.h"
#include "app/startup/BootServices.h"
#include "app/startup/PlayerSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "engine/core/StaticState.h"
#include "platform/assets/Assets.h"
#include "platform/backend/RemoteConfig.h"
#include "platform/device/Attribution.h"
#include "platform/files/OutsideText.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"

namespace game {

bool AppAnalytics::firebaseReady = false;
bool AppAnalytics::isTestData = false;
bool AppAnalytics::firebaseInitialized = false;
std::optional<std::string> AppAnalytics::appValuesJson;

namespace {

using platform::AnalyticsParameter;

// The shipped defaults, read once: a key the service has no value for yet answers from them,
// exactly as it will once the boot has set them.
std::optional<std::map<std::string, std::string>> g_shippedDefaults;

// Builds the table on first use and hands out a reference to it. The reference holds only until
// Reset empties the optional, so callers should not keep it.
const std::map<std::string, std::string>& ShippedDefaults() {
  if (g_shippedDefaults) return *g_shippedDefaults;
  // An empty map is put in place before loading, so a missing or malformed file is logged once and
  // then counts as no defaults, instead of being loaded again at each read.
  g_shippedDefaults.emplace();
  auto text = platform::Assets::LoadText("RemoteConfigDefaults");
  auto json = text ? engine::ParseJson(*text) : std::nullopt;
  if (!json || !json->is_object()) {
    engine::Debug::LogError("Firebase - the built-in remote defaults are missing or not a JSON object");
    return *g_shippedDefaults;
  }
  // Texts are taken bare, since dump would wrap them in quotes. Other types keep their JSON form:
  // 5 becomes "5" and true becomes "true".
  for (auto it = json->begin(); it != json->end(); ++it)
    (*g_shippedDefaults)[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return *g_shippedDefaults;
}

// Adds the shared parameters after the caller's own. It throws when the inventory is wanted and
// there is no PlayerManager, so the event methods call it inside their try blocks, and the whole
// event is dropped rather than sent without its inventory.
void AppendCommon(std::vector<AnalyticsParameter>& parameters, bool includeInventory) {
  if (AppAnalytics::isTestData) parameters.emplace_back("isTestData", "True");
  if (includeInventory) {
    PlayerManager* economy = PlayerManager::instance.get();
    if (!economy) throw std::runtime_error("no PlayerManager for the inventory");
    parameters.emplace_back("inventory", economy->GetInventoryString());
  }
}

// Asked before anything is built, so an event that comes too early costs one warning and touches
// neither the parameter list nor the PlayerManager.
bool Gate(const std::string& name) {
  if (AppAnalytics::firebaseReady) return true;
  engine::Debug::LogWarning("Firebase NOT READY.  Not logging '" + name + "'");
  return false;
}

void Failed(const std::string& name, const std::exception& e) {
  engine::Debug::LogError("Firebase - event '" + name + "' not sent: " + e.what());
}

// Spaces around the number are trimmed before parsing. None leaves the choice of a fallback to the
// caller.
std::optional<double> NumberOf(const std::string& text) {
  return engine::ParseFinite(StringExtensions::Trim(text));
}

}  // namespace

void AppAnalytics::LogFirebaseEvent(const std::string& name) {
  if (!Gate(name)) return;
  engine::Debug::LogWarning("Firebase READY.  Logging '" + name + "'");
  try {
    std::vector<AnalyticsParameter> parameters;
    AppendCommon(parameters, false);
    platform::Analytics::LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Failed(name, e);
  }
}

void AppAnalytics::LogFirebaseEvent(const std::string& name, const TextParameters& dictParams,
                                    bool includeInventory) {
  if (!Gate(name)) return;
  std::string pairs;
  // Joined for the log line alone: level 5 and mode daily give "[level, 5], [mode, daily]". The
  // parameters to send are built separately below.
  for (const auto& [key, value] : dictParams) {
    if (!pairs.empty()) pairs += ", ";
    pairs += "[" + key + ", " + value + "]";
  }
  engine::Debug::Log("Firebase READY.  Logging '" + name + "' | " + pairs);
  try {
    std::vector<AnalyticsParameter> parameters;
    for (const auto& [key, value] : dictParams) parameters.emplace_back(key, value);
    AppendCommon(parameters, includeInventory);
    platform::Analytics::LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Failed(name, e);
  }
}

// Takes the same path as the text version, but the log line shows only the event's name, not its
// values.
void AppAnalytics::LogFirebaseEvent(const std::string& name, const IntParameters& dictParams,
                                    bool includeInventory) {
  if (!Gate(name)) return;
  engine::Debug::LogWarning("Firebase READY.  Logging '" + name + "'");
  try {
    std::vector<AnalyticsParameter> parameters;
    for (const auto& [key, value] : dictParams) parameters.emplace_back(key, std::to_string(value));
    AppendCommon(parameters, includeInventory);
    platform::Analytics::LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Failed(name, e);
  }
}

void AppAnalytics::LogFirebaseEvent(const std::string& name, std::vector<AnalyticsParameter>& listParams,
                                    bool includeInventory) {
  if (!Gate(name)) return;
  engine::Debug::Log("Firebase READY.  Logging '" + name + "' | params not available in log, sorry.");
  try {
    // Appends to the caller's own list, which keeps the additions. A list used for a second event
    // could carry isTestData and inventory twice, so build a new one for each call.
    AppendCommon(listParams, includeInventory);
    platform::Analytics::LogEvent(name, listParams);
  } catch (const std::exception& e) {
    Failed(name, e);
  }
}

void AppAnalytics::SetFirebaseUserProperty(const std::string& name, const std::optional<std::string>& value) {
  // The word "null" is for the log only. The optional itself goes to the service, so clearing a
  // property does not store that word.
  const std::string shown = value.value_or("null");
  if (!firebaseReady) {
    engine::Debug::LogWarning("Firebase NOT READY.  Not setting UserProperty '" + name + "' with value '" +
                              shown + "'");
    return;
  }
  engine::Debug::Log("Firebase READY - Setting UserProperty '" + name + "' to '" + shown + "'");
  try {
    platform::Analytics::SetUserProperty(name, value);
  } catch (const std::exception& e) {
    engine::Debug::LogError("Firebase READY - Setting UserProperty '" + name + "' failed with '" + e.what() +
                            "'");
  }
}

std::string AppAnalytics::GetFirebaseRCStrValue(const std::string& valueName) {
  platform::ConfigValue value = platform::RemoteConfig::GetValue(valueName);
  // StaticValue marks a key with neither a fetched value nor a default set in the service. Any
  // other source wins even when its text is empty, so an empty remote value is not replaced by the
  // shipped default.
  if (value.Source != platform::ValueSource::StaticValue) return value.StringValue;
  const auto& shipped = ShippedDefaults();
  if (auto it = shipped.find(valueName); it != shipped.end()) return it->second;
  engine::Debug::LogWarning("Firebase - remote value '" + platform::OutsideText::ForLog(valueName, 60) +
                            "' has no value and no default; it reads as empty text");
  return {};
}

double AppAnalytics::GetFirebaseRCDblValue(const std::string& valueName) {
  const std::string text = GetFirebaseRCStrValue(valueName);
  if (auto number = NumberOf(text)) return *number;
  const auto& shipped = ShippedDefaults();
  auto it = shipped.find(valueName);
  // Reached when the text is not a number. With "abc" as the remote value and a shipped "2.5" the
  // answer is 2.5; without a shipped entry, or with one that is no number either, it stays 0. The
  // text in used tells the log which of the two was taken.
  double fallback = 0;
  std::string used = "0";
  if (it != shipped.end()) {
    if (auto number = NumberOf(it->second)) {
      fallback = *number;
      used = "its default " + fmt::format("{}", fallback);
    }
  }
  engine::Debug::LogWarning("Firebase - remote value '" + platform::OutsideText::ForLog(valueName, 60) +
                            "' is not a number ('" + platform::OutsideText::ForLog(text, 40) + "'); using " +
                            used);
  return fallback;
}

std::string AppAnalytics::GetAppValues() {
  // A set text wins even when it is empty. While none is set, the shipped asset is asked for again
  // on each call, as the result is not kept here.
  if (appValuesJson) return *appValuesJson;
  auto text = platform::Assets::LoadText("AppValues");
  if (!text) engine::Debug::LogError("Firebase - the built-in app values \"AppValues\" are missing");
  return text.value_or("");
}

// Returns a copy, so the caller may change the map without touching the cached table.
std::map<std::string, std::string> AppAnalytics::BuiltInRemoteDefaults() { return ShippedDefaults(); }

// firebaseReady must already be true, as SetFirebaseUserProperty drops what comes before that. The
// vendor id is requested last, and the rest of the setup runs from its answer, so
// firebaseInitialized may still be false when this returns.
void AppAnalytics::FirebaseSetProperties() {
  engine::Debug::Log("Firebase - DependencyStatus.Available");
  engine::Debug::Log("Firebase - Set user properties - Start");
  platform::Analytics::SetSessionTimeoutDuration(30 * 60);
  engine::Debug::Log("Preprocessor - AppManager - IS Store build");
  IPlayerSession& session = PlayerSession::Current();
  const bool loggedIn = session.IsLoggedIn();
  const std::string uniqueId = loggedIn ? session.UniqueId() : std::string();
  if (loggedIn && !uniqueId.empty()) {
    SetFirebaseUserProperty("login_id", uniqueId);
  } else if (!loggedIn) {
    SetFirebaseUserProperty("login_id", std::string("not_logged_in"));
  }  // signed in without a unique id: the property stays as it was
  SetFirebaseUserProperty("appsflyerid", platform::Attribution::GetAttributionId());
  engine::Debug::Log("Firebase - User Props Set");
  // The native bridge's app-set id, through the boot's services (the bridge unless a test swaps it).
  BootServices::Current().RequestVendorId(&AppAnalytics::OnVendorIdMessage);
}

std::optional<std::string> AppAnalytics::VendorIdOf(const std::string& message) {
  auto first = message.find('=');
  if (first == std::string::npos) return std::nullopt;
  auto next = message.find('=', first + 1);
  // Takes what lies between the first two "=" signs, or all the rest when there is only one. In
  // "appSetId=abc=def" they stand at 8 and 12, so 12 - 8 - 1 = 3 characters are taken from
  // position 9.
  return message.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

void AppAnalytics::OnVendorIdMessage(const std::string& message) {
  NativeCode::LogAndroid("d", message);
  auto id = VendorIdOf(message);
  // Without an id the chain stops here: nothing is queued, and firebaseInitialized stays as it
  // was.
  if (!id) {
    engine::Debug::LogWarning("Firebase - vendor id answer without '=': '" +
                              platform::OutsideText::ForLog(message, 80) + "'; nothing stored");
    return;
  }
  SetFirebaseUserProperty("vendor_id", *id);
  // Settings are written from the main thread's queue, whichever thread brought the answer. The id
  // is captured by value because the locals here are gone when the step runs.
  engine::MainThread::Enqueue([id = *id] {
    platform::Prefs::SetString("vendor_id", id);
    platform::Prefs::Save();
    engine::Debug::Log("Firebase - vendor_id stored: " + platform::Prefs::GetString("vendor_id", "NOTSET"));
    // Comes last so that firebaseInitialized turns true only after the id has been written and
    // saved.
    ContinueSetProperties();
  });
}

void AppAnalytics::ContinueSetProperties() {
  // The backend's default app stays the configured one: nothing here makes another from
  // empty options, and nothing in the game reads a second one.
  engine::Debug::Log("Firebase - 1");
  engine::Debug::Log("Firebase - 2");
  firebaseInitialized = true;
  engine::Debug::Log("Firebase - 3");
}

void AppAnalytics::AppsFlyerInit() {
  platform::AttributionCallbacks callbacks;
  // The callbacks are handed over with InitSdk, ahead of StartSdk, so they are in place before the
  // service starts.
  callbacks.onConversionDataSuccess = &AppAnalytics::onConversionDataSuccess;
  callbacks.onConversionDataFail = &AppAnalytics::onConversionDataFail;
  callbacks.onAppOpenAttribution = &AppAnalytics::onAppOpenAttribution;
  callbacks.onAppOpenAttributionFailure = &AppAnalytics::onAppOpenAttributionFailure;
  platform::Attribution::InitSdk(platform::ServiceConfig::Text("/sdk/attributionDevKey"),
                                 platform::ServiceConfig::Text("/sdk/attributionAppId"), callbacks);
  platform::Attribution::StartSdk();

  // Stored as the integer yyyyMMdd; earlier builds of the game wrote it as text.
  const int installInt = platform::Prefs::GetInt("INSTALL_DATE", 0);
  // An integer of 0 means none is stored, and the text form is tried instead. Both end up as text
  // so that one parser reads them.
  const std::string installText =
      installInt != 0 ? std::to_string(installInt) : platform::Prefs::GetString("INSTALL_DATE", "");
  auto installed = engine::DateTime::ParseYyyyMMdd(installText);
  if (!installed) return;  // no install date yet: the very first start
  // Both sides are cut to their dates, so calendar days are counted and not spans of 24 hours:
  // installed at 23:00 and opened at 01:00 the next day gives 1.
  const int days = (engine::Clock::Now().Date() - installed->Date()).Days();
  std::string event;
  // The day must match exactly: a start on day 2 or day 4 sends no return event.
  if (days == 1 && platform::Prefs::GetInt("af_returned_on_day_1", 0) == 0)
    event = "af_returned_on_day_1";
  else if (days == 3 && platform::Prefs::GetInt("af_returned_on_day_3", 0) == 0)
    event = "af_returned_on_day_3";
  if (event.empty()) return;
  LogAppsFlyerEvent(event, nullptr);
  // The event's name is also the settings key tested above, so further starts on the same day do
  // not choose it again.
  platform::Prefs::SetInt(event, 1);
  platform::Prefs::Save();
}

void AppAnalytics::LogAppsFlyerEvent(const std::string& eventName,
                                     const std::map<std::string, std::string>* eventValues) {
  // A stored flag other than 0 turns off the events sent through this method; the Firebase events
  // do not look at it.
  if (platform::Prefs::GetInt("DisableAppsFlyer", 0) != 0) {
    engine::Debug::Log("AppsFlyer logging disabled");
    return;
  }
  try {
    // Kept inside the try because dump throws on text that is not valid UTF-8. A null map is
    // logged as "null" and sent as an empty one.
    const std::string values = eventValues ? nlohmann::json(*eventValues).dump() : std::string("null");
    engine::Debug::Log("LogAppsFlyerEvent - " + eventName + " : " + values);
    platform::Attribution::SendEvent(eventName,
                                     eventValues ? *eventValues : std::map<std::string, std::string>());
  } catch (const std::exception& e) {
    engine::Debug::LogError("LogAppsFlyerEvent - " + eventName + " not sent: " + e.what());
  }
}

void AppAnalytics::onConversionDataSuccess(const std::string& conversionData) {
  platform::Attribution::Log("onConversionDataSuccess " + platform::OutsideText::ForLog(conversionData, 200));
  auto json = engine::ParseJson(conversionData);
  if (!json || !json->is_object()) {
    engine::Debug::LogWarning("AppsFlyer - conversion data is not a JSON object: '" +
                              platform::OutsideText::ForLog(conversionData, 80) + "'");
    return;
  }
  // A missing key and a value that is not text both read as empty text, so neither can throw. An
  // af_status other than the two words below adds no further log line.
  auto text = [&](const char* key) {
    auto it = json->find(key);
    return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string status = text("af_status");
  if (status == "Non-organic") {
    engine::Debug::Log("This is a non-organic install. Media source: " +
                       platform::OutsideText::ForLog(text("media_source"), 60) +
                       "  Campaign: " + platform::OutsideText::ForLog(text("campaign"), 60));
  } else if (status == "Organic") {
    engine::Debug::Log("This is an organic install.");
  }
}

void AppAnalytics::onConversionDataFail(const std::string& error) {
  platform::Attribution::Log("onConversionDataFail " + platform::OutsideText::ForLog(error, 200));
}

void AppAnalytics::onAppOpenAttribution(const std::string& attributionData) {
  platform::Attribution::Log("onAppOpenAttribution " + platform::OutsideText::ForLog(attributionData, 200));
  (void)engine::ParseJson(attributionData);  // read, as the service expects; nothing of it is used
}

void AppAnalytics::onAppOpenAttributionFailure(const std::string& error) {
  platform::Attribution::Log("onAppOpenAttributionFailure " + platform::OutsideText::ForLog(error, 200));
}

// Dropping g_shippedDefaults also makes the next read load the shipped file again.
void AppAnalytics::Reset() {
  firebaseReady = false;
  isTestData = false;
  firebaseInitialized = false;
  appValuesJson.reset();
  g_shippedDefaults.reset();
}

namespace {
// The constant exists for its initialiser, which registers Reset while the program's statics are
// set up.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("AppAnalytics", [] { AppAnalytics::Reset(); });
}  // namespace

}  // namespace game
