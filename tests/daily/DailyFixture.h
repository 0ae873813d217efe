#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/services/AppAnalytics.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

namespace game::test {

// A headless run with the economy holding the player's data on the in-memory store.
class DailyTest : public ::testing::Test {
 protected:
  explicit DailyTest(vtest::TestAppOptions options = {}) : app(options) {
    AppAnalytics::firebaseReady = true;  // as after the boot's dependency check
    economyObject = engine::CreateObject("PlayerManager", nullptr);
    engine::DontDestroyOnLoad(economyObject);
    economyObject->AddComponent<PlayerManager>()->UsePlayerData(std::make_shared<PlayerData>(false));
    app.Step();
  }
  PlayerData& player() { return PlayerManager::instance->Data(); }

  vtest::TestApp app;
  engine::GameObject* economyObject = nullptr;
};

}  // namespace game::test
