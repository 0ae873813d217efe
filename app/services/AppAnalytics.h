#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Analytics.h"

namespace game {

// The one way every screen sends analytics, sets user properties, reads remote values and
// talks to the install-attribution service. None of it ever fails its caller: before the
// backend is ready an event or property only writes a warning and is lost (nothing is queued),
// and an error while building or sending one is logged and the event dropped.
class AppAnalytics {
 public:
  // Pairs in the order the caller wrote them.
  using TextParameters = std::vector<std::pair<std::string, std::string>>;
  using IntParameters = std::vector<std::pair<std::string, int64_t>>;

  // Set by the boot once the backend's dependency check has passed.
  static bool firebaseReady;
  // Test mode (stored flag "isTestMode"): every event also carries "isTestData".
  static bool isTestData;
  // Set once the vendor id is stored.
  static bool firebaseInitialized;
  // The built-in tuning values' text; none reads the shipped "AppValues".
  static std::optional<std::string> appValuesJson;

  // No parameters of its own; only "isTestData" in test mode, never the inventory.
  static void LogFirebaseEvent(const std::string& name);
  static void LogFirebaseEvent(const std::string& name, const TextParameters& dictParams,
                               bool includeInventory);
  // Each value goes out as a text parameter of its decimal digits.
  static void LogFirebaseEvent(const std::string& name, const IntParameters& dictParams,
                               bool includeInventory);
  // The caller's own service parameters; "isTestData" and "inventory" are appended to its list.
  static void LogFirebaseEvent(const std::string& name, std::vector<platform::AnalyticsParameter>& listParams,
                               bool includeInventory);
  // None clears the property.
  static void SetFirebaseUserProperty(const std::string& name, const std::optional<std::string>& value);

  // The key's fetched and activated value, else its default, else the empty text (logged).
  static std::string GetFirebaseRCStrValue(const std::string& valueName);
  // The same value as a number; a missing or malformed one gives the key's default number
  // (0 when that is none either) with a log line.
  static double GetFirebaseRCDblValue(const std::string& valueName);
  // The built-in tuning values (appValuesJson).
  static std::string GetAppValues();
  // The shipped remote defaults ("RemoteConfigDefaults") as key to text, for the boot to set.
  static std::map<std::string, std::string> BuiltInRemoteDefaults();

  // Boot, after the dependency check: the session time-out, login_id, appsflyerid, then the
  // vendor id asked of the native bridge.
  static void FirebaseSetProperties();
  // The step after the vendor id has been stored.
  static void ContinueSetProperties();
  // The vendor-id answer "key=id": sets the property now and stores "vendor_id" next frame.
  static void OnVendorIdMessage(const std::string& message);
  // "appSetId=abc=def" gives "abc"; none without "=".
  static std::optional<std::string> VendorIdOf(const std::string& message);

  // Starts the attribution service and sends the day-1 or day-3 return event once.
  static void AppsFlyerInit();
  // values may be null.
  static void LogAppsFlyerEvent(const std::string& eventName,
                                const std::map<std::string, std::string>* eventValues);
  static void onConversionDataSuccess(const std::string& conversionData);
  static void onConversionDataFail(const std::string& error);
  static void onAppOpenAttribution(const std::string& attributionData);
  static void onAppOpenAttributionFailure(const std::string& error);

  static void Reset();
};

}  // namespace game
