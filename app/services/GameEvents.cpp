/*
 * Hands the game's events to AppAnalytics in three parameter forms, and keeps names unique in a
 * text list that is built through Put.
 */
#include "app/services/GameEvents.h"

#include "app/services/AppAnalytics.h"

namespace game {

void GameEvents::Log(const std::string& name, const TextParameters& parameters, bool includeInventory) {
  AppAnalytics::LogFirebaseEvent(name, parameters, includeInventory);
}

void GameEvents::Log(const std::string& name, const IntParameters& parameters, bool includeInventory) {
  AppAnalytics::LogFirebaseEvent(name, parameters, includeInventory);
}

void GameEvents::Log(const std::string& name, std::vector<platform::AnalyticsParameter> parameters,
                     bool includeInventory) {
  AppAnalytics::LogFirebaseEvent(name, parameters, includeInventory);
}

// A linear search keeps the list's order: a known name gets its new value in place, at its first
// match, and a new name goes to the end.
void GameEvents::Put(TextParameters& parameters, const std::string& name, std::string value) {
  for (auto& entry : parameters) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  parameters.emplace_back(name, std::move(value));
}

}  // namespace game
