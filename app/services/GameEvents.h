#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/services/AppAnalytics.h"
#include "platform/backend/Analytics.h"

namespace game {

// The game's analytics events through AppAnalytics (so gated on the backend being ready), in
// their text-parameter and integer-parameter forms (integers go out as decimal text). With
// includeInventory the player's inventory text is attached as "inventory".
class GameEvents {
 public:
  using TextParameters = AppAnalytics::TextParameters;
  using IntParameters = AppAnalytics::IntParameters;

  static void Log(const std::string& name, const TextParameters& parameters, bool includeInventory);
  static void Log(const std::string& name, const IntParameters& parameters, bool includeInventory);
  // The form with named text or integer parameters, in their order.
  static void Log(const std::string& name, std::vector<platform::AnalyticsParameter> parameters,
                  bool includeInventory);

  // Sets a parameter, replacing the value of one already there.
  static void Put(TextParameters& parameters, const std::string& name, std::string value);
};

}  // namespace game
