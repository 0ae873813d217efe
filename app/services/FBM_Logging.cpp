/*
 * Builds one analytics event from a list of typed parameters and hands it to the analytics
 * service, with a matching log line. Nothing is sent until AppAnalytics reports the backend ready,
 * and a standard exception on the way ends as an error line rather than reaching the caller.
 */
#include "app/services/FBM_Logging.h"

#include <exception>

#include "app/services/AppAnalytics.h"
#include "engine/core/Log.h"

namespace game {

bool FBM_Logging::firebaseReady() { return AppAnalytics::firebaseReady; }

void FBM_Logging::LogFirebaseEvent(const std::string& name) { LogFirebaseEvent(name, Params{}); }

void FBM_Logging::LogFirebaseEvent(const std::string& name, const Params& logParams) {
  if (!firebaseReady()) {
    engine::Debug::LogWarning("Firebase NOT READY.  Not logging '" + name + "'");
    return;
  }
  try {
    std::vector<platform::AnalyticsParameter> parameters;
    std::string shown;
    for (const auto& param : logParams) {
      // A null entry is skipped, so a list of nothing but nulls goes out as an event without
      // parameters.
      if (!param) continue;
      parameters.push_back(param->GetFBParameter());
      if (!shown.empty()) shown += ", ";
      shown += param->ToString();
    }
    if (parameters.empty()) {
      engine::Debug::Log("Firebase READY.  Logging '" + name + "'");
      platform::Analytics::LogEvent(name);
      return;
    }
    if (AppAnalytics::isTestData) parameters.emplace_back("isTestData", "true");
    engine::Debug::Log("Firebase READY.  Logging '" + name + "' | " + shown);
    platform::Analytics::LogEvent(name, parameters);
  } catch (const std::exception& e) {
    engine::Debug::LogError("Firebase - event '" + name + "' not sent: " + e.what());
  }
}

}  // namespace game
