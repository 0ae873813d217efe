/*
 * Converts text or whole-number pairs into analytics parameters and sends them as one event, with
 * both Log overloads ending in the same Send. Put prepares a text list beforehand, replacing a
 * value in place if its name is already there.
 */
#include "app/GameEvents.h"

#include "app/PlayerManager.h"
#include "platform/backend/Analytics.h"

namespace game {
namespace {

void Send(const std::string& name, std::vector<platform::AnalyticsParameter> parameters,
          bool includeInventory) {
  if (includeInventory) {
    // Without a player manager the event still goes out, just without its inventory entry.
    if (PlayerManager* economy = PlayerManager::instance.get())
      parameters.emplace_back("inventory", economy->GetInventoryString());
  }
  platform::Analytics::LogEvent(name, parameters);
}

}  // namespace

void GameEvents::Log(const std::string& name, const TextParameters& parameters, bool includeInventory) {
  std::vector<platform::AnalyticsParameter> list;
  for (const auto& [key, value] : parameters) list.emplace_back(key, value);
  Send(name, std::move(list), includeInventory);
}

void GameEvents::Log(const std::string& name, const IntParameters& parameters, bool includeInventory) {
  std::vector<platform::AnalyticsParameter> list;
  for (const auto& [key, value] : parameters) list.emplace_back(key, value);
  Send(name, std::move(list), includeInventory);
}

void GameEvents::Put(TextParameters& parameters, const std::string& name, std::string value) {
  // The search keeps the list's order; if a name occurs twice, only the first entry changes.
  for (auto& entry : parameters) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  parameters.emplace_back(name, std::move(value));
}

}  // namespace game
