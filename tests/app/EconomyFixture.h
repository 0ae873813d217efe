#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/records/LevelInPlay.h"
#include "app/services/AppAnalytics.h"
#include "engine/core/GameObject.h"
#include "platform/backend/Analytics.h"
#include "tests/support/RemoteValues.h"
#include "tests/support/TestApp.h"

namespace game::test {

// The level in play as the economy sees it, set by hand.
class FakeLevel final : public ILevelInPlay {
 public:
  std::optional<PlayedLevel> level;
  bool daily = false;
  std::vector<std::pair<ItemIDs, int>> unlimitedUsed;

  std::optional<PlayedLevel> Current() const override { return level; }
  bool DailyMode() const override { return daily; }
  void AddToUnlimitedUsed(ItemIDs id, int amount) override { unlimitedUsed.emplace_back(id, amount); }
  int offerMarksCleared = 0;
  void TogglePowerupDisplayed(bool) override { ++offerMarksCleared; }
};

// The remote "GameValues" and "missions" a test sets, as the service then answers them.
struct FakeConfig {
  struct Key {
    std::string name;
    Key& operator=(const std::string& value) {
      vtest::SetRemoteValue(name, value);
      return *this;
    }
  };
  Key gameValues{"GameValues"};
  Key missions{"missions"};
};

// A wall clock that moves only when a test moves it.
inline vtest::TestAppOptions HandClock() {
  vtest::TestAppOptions options;
  options.clockFollowsFrames = false;
  return options;
}

// A running economy on the in-memory store, its events recorded, no level in play.
class EconomyTest : public ::testing::Test {
 protected:
  explicit EconomyTest(vtest::TestAppOptions options = {}) : app(options) {
    AppAnalytics::firebaseReady = true;  // as after the boot's dependency check
    GameValues::Reset();
    LevelInPlay::Set(&level);
    BoostHelper::freeBoostList.clear();
    MissionManager::missionsEnabled = true;
    holder = engine::CreateObject("PlayerManager", nullptr);
    economy = holder->AddComponent<PlayerManager>();
    economy->UsePlayerData(std::make_shared<PlayerData>(false));
    app.Step();
    platform::Analytics::ClearRecorded();
  }
  ~EconomyTest() override {
    LevelInPlay::Set(nullptr);
    GameValues::Reset();
  }

  PlayerManager& pm() { return *economy; }
  void InLevel(int number, const std::string& dailyDate = "") {
    level.level = PlayedLevel{number, 9000 + number, 3, dailyDate};
    level.daily = !dailyDate.empty();
  }

  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& record : platform::Analytics::Recorded())
      if (record.kind == platform::AnalyticsRecord::Kind::Event) names.push_back(record.name);
    return names;
  }
  static std::optional<platform::AnalyticsRecord> LastEvent(const std::string& name) {
    std::optional<platform::AnalyticsRecord> found;
    for (const auto& record : platform::Analytics::Recorded())
      if (record.name == name) found = record;
    return found;
  }
  // The event's parameters as "name=value" texts, in order.
  static std::vector<std::string> Params(const platform::AnalyticsRecord& record) {
    std::vector<std::string> out;
    for (const auto& p : record.parameters) {
      std::string value;
      if (auto* s = std::get_if<std::string>(&p.value)) value = *s;
      if (auto* i = std::get_if<int64_t>(&p.value)) value = std::to_string(*i);
      out.push_back(p.name + "=" + value);
    }
    return out;
  }

  FakeConfig config;
  FakeLevel level;
  vtest::TestApp app;
  engine::GameObject* holder = nullptr;
  engine::Ref<PlayerManager> economy;
};

}  // namespace game::test
