// Three engines in a row, each started by the game's own bootstrap: whatever the first run
// leaves in the engine's, the platform's or the game's static state, the next one starts clean.
#include <gtest/gtest.h>

#include "board/BoardServices.h"
#include "board/turn/UndoList.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tweening/TweenSystem.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Screen.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "platform/backend/Analytics.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

namespace {
using namespace game;

struct Tutorial final : ITutorialHost {
  bool HidesCardPointValue() const override { return false; }
  void AllowAdvanceStep() override {}
  void AdvanceStepPause(TutorialAdvanceEvent) override {}
  void Report(TutorialAdvanceEvent, bool) override {}
  void UpdateGoal(GoalNames, int) override {}
};

// What a run leaves behind when nothing cleans up after it.
void LeaveEverythingDirty(vtest::TestApp& app, Tutorial& tutorial, UndoList& undo) {
  auto* panel = engine::CreateObject("Panel");
  engine::Tweens::MoveLocalX(panel, 100, 10.f);
  engine::EventSystem::current()->SetSelectedGameObject(panel);
  engine::Input::QueueKeyDown(engine::KeyCode::Return);
  app.RunFrames(3);
  platform::Prefs::SetInt("CurrentLevel", 7);
  platform::Analytics::LogEvent("levelStart");
  engine::Screen::width = 540;
  engine::Application::Quit();
  GameManager::currentLevelData = Level{};
  GameManager::isDraggingCard = true;
  GameManager::roundComplete.AddListener([] {});
  GameManager::levelResults = std::make_unique<LevelResults>();
  GameManager::testLevelPromptShown = true;
  BoardServices::SetTutorial(&tutorial);
  BoardServices::SetRedeemAbility([](ItemIDs) { return false; });
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = "{}";
  UndoList::current = &undo;
}

TEST(Bootstrap, EachOfThreeEnginesInARowStartsClean) {
  Tutorial tutorial;
  UndoList undo;
  uint64_t firstDraw = 0;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    vtest::TestApp app;
    // The same seed deals the same stream, however much the last run drew.
    const uint64_t draw = engine::Random::Rules().NextU64();
    if (run == 0) firstDraw = draw;
    EXPECT_EQ(draw, firstDraw);
    // The engine's.
    EXPECT_EQ(engine::Time::frameCount, 0);
    EXPECT_EQ(engine::TweenSystem::Current()->liveCount(), 0);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Return));
    EXPECT_EQ(engine::Screen::width, 1080);
    EXPECT_FALSE(engine::Application::quitRequested);
    // The platform's.
    EXPECT_FALSE(platform::Prefs::HasKey("CurrentLevel"));
    EXPECT_TRUE(platform::Analytics::Recorded().empty());
    // The game's.
    EXPECT_FALSE(GameManager::instance);
    EXPECT_FALSE(GameManager::currentLevelData.has_value());
    EXPECT_FALSE(GameManager::isDraggingCard);
    EXPECT_EQ(GameManager::roundComplete.GetListenerCount(), 0);
    EXPECT_EQ(GameManager::levelResults, nullptr);
    EXPECT_FALSE(GameManager::testLevelPromptShown);
    EXPECT_EQ(BoardServices::Tutorial(), nullptr);
    EXPECT_TRUE(BoardServices::RedeemAbility(ItemIDs{}));
    EXPECT_EQ(LevelServices::mode, GameModes::Normal);
    EXPECT_TRUE(LevelServices::downloadedLevelData.empty());
    EXPECT_EQ(UndoList::current, nullptr);

    LeaveEverythingDirty(app, tutorial, undo);
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Return));
    EXPECT_EQ(engine::TweenSystem::Current()->liveCount(), 1);
  }
  // Ending the last engine cleared it all too: nothing points at the tutorial or the list here.
  EXPECT_EQ(BoardServices::Tutorial(), nullptr);
  EXPECT_EQ(UndoList::current, nullptr);
}

}  // namespace
