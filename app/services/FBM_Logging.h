#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/services/FBM_LogParam.h"

namespace game {

// The small kit's event logger (the boot's "remoteConfigLoaded", the home screen's
// "appStartComplete"). Gated like the app's wrappers; in test mode it adds "isTestData"="true"
// (lower case), except to an event without parameters, which goes out bare.
class FBM_Logging {
 public:
  using Params = std::vector<std::shared_ptr<FBM_LogParam>>;
  static bool firebaseReady();
  static void LogFirebaseEvent(const std::string& name, const Params& logParams);
  static void LogFirebaseEvent(const std::string& name);
};

}  // namespace game
