#include "devtools/PageTestBoard.h"

#include <gtest/gtest.h>

#include "board/cards/GameDeck.h"
#include "daily/calendar/DailyGamePieces.h"
#include "devtools/DebugManager.h"
#include "devtools/DevTools.h"
#include "devtools/controls/Widget_InputField.h"
#include "devtools/pages/PageManager.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "level/game/LevelServices.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

using namespace game;
using testing_support::GameSceneFixture;
using testing_support::LoggedEvent;

namespace {
// The game scene with the debug switch on, its header opening the board testing page.
struct BoardPage : ::testing::Test {
  GameSceneFixture scene;
  void SetUp() override {
    DevTools::Register();
    DailyGamePieces::Register();
    engine::SceneManager::RegisterScene("Calendar", [](engine::Scene&) {});
    platform::Prefs::SetInt("Db_IsEnabled", 1);
  }
  // The debug manager comes after the level's start: the fixture has no economy, whose
  // missing inventory logs errors that would each open an error window over the level.
  bool OpenFromTheHeader() {
    DebugManager::Create();
    scene.app.Tap(scene.gm().headerText->gameObject());
    return scene.app.RunUntil([] {
      return WidgetManager::i && WidgetManager::i->PageManager &&
             WidgetManager::i->PageManager->WhatPageAmIOn();
    });
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    engine::Scene* pages = engine::SceneManager::GetSceneByName(DebugManager::kPageScene);
    if (!pages) return out;
    for (auto& root : pages->roots())
      for (auto* go : root->Descendants(false))
        if (auto* t = go->GetComponent<engine::Text>(); t && go->activeInHierarchy() && !t->text().empty())
          out.push_back(t->text());
    return out;
  }
  bool Shows(const std::string& text) {
    for (const auto& t : Shown())
      if (t == text) return true;
    return false;
  }
  engine::GameObject* Named(const std::string& text) {
    engine::Scene* pages = engine::SceneManager::GetSceneByName(DebugManager::kPageScene);
    for (auto& root : pages->roots())
      for (auto* go : root->Descendants(false))
        if (auto* t = go->GetComponent<engine::Text>(); t && go->activeInHierarchy() && t->text() == text)
          return go;
    return nullptr;
  }
  // The button of the row whose text that is.
  void TapRow(const std::string& rowText) {
    engine::GameObject* label = Named(rowText);
    ASSERT_NE(label, nullptr) << rowText;
    auto* row = label->GetComponentInParent<Widget_Row>();
    ASSERT_NE(row, nullptr) << rowText;
    auto buttons = row->gameObject()->GetComponentsInChildren<engine::Button>();
    ASSERT_FALSE(buttons.empty());
    // Scrolled into view first, as a finger would.
    for (int n = 0; n < 6 && engine::RectTransformUtility::WorldCenter(buttons.front()->transform()).y < 300;
         ++n)
      scene.app.Drag({540, 500}, {540, 1300}, 6);
    scene.app.Tap(buttons.front()->gameObject());
  }
  // Waits for the alert that says this and taps its OK, as the player would.
  void DismissAlert(const std::string& message) {
    engine::GameObject* ok = nullptr;
    auto find = [&] {
      ok = nullptr;
      bool said = false;
      std::vector<engine::Scene*> scenes{&engine::SceneManager::PersistentScene()};
      for (const auto& name : engine::SceneManager::LoadedSceneNames())
        scenes.push_back(engine::SceneManager::GetSceneByName(name));
      for (engine::Scene* s : scenes)
        for (auto& root : s->roots())
          for (auto* go : root->Descendants(false)) {
            if (!go->activeInHierarchy()) continue;
            if (auto* t = go->GetComponent<engine::Text>(); t && t->text() == message) said = true;
            if (go->name == "Button1") ok = go;
          }
      return said && ok;
    };
    ASSERT_TRUE(scene.app.RunUntil(find, 3.f)) << message;
    scene.app.Tap(ok);
    ASSERT_TRUE(scene.app.RunUntil([&] { return !find() && !ok; }, 3.f)) << message;
  }
  bool PlayDaily() {
    LevelServices::mode = GameModes::Daily;
    LevelServices::downloadedLevelData = R"({"levelId":904,"dailyChallengeDate":"20260307",
        "deckOverride":["T","S","E","N","O","R"],
        "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
    return scene.Play(30);
  }
};

TEST_F(BoardPage, InANormalLevelItEmptiesTheDeckAndStaysOpen) {
  ASSERT_TRUE(scene.Play(12));
  ASSERT_TRUE(OpenFromTheHeader());
  scene.app.RunFrames(2);
  EXPECT_TRUE(Shows("Board Testing"));
  EXPECT_TRUE(Shows("Puzzle State ---"));
  EXPECT_TRUE(Shows("Puzzle Type: Normal"));
  EXPECT_FALSE(Shows("Daily Challenges ---"));
  TapRow("Set deck to 0 cards");
  // The face-up card stays; nothing is left to draw.
  EXPECT_EQ(scene.gm().GetGameDeck()->GetSideDeckRemaining(), 0);
  DismissAlert("You deck has been set to 0");
  EXPECT_TRUE(Shows("Board Testing"));
  // Its back button closes it and the page scene with it.
  scene.app.Tap(Named("<")->parent());
  ASSERT_TRUE(
      scene.app.RunUntil([] { return !engine::SceneManager::GetSceneByName(DebugManager::kPageScene); }));
}

TEST_F(BoardPage, InADailyLevelKeysAreTypedOrPickedAndEndTheChallenge) {
  ASSERT_TRUE(PlayDaily());
  ASSERT_TRUE(OpenFromTheHeader());
  scene.app.RunFrames(2);
  EXPECT_TRUE(Shows("Puzzle Type: Daily"));
  EXPECT_TRUE(Shows("Daily Challenges ---"));
  // A count that is not a whole number only says so.
  Widget_InputField* field = nullptr;
  for (auto& root : engine::SceneManager::GetSceneByName(DebugManager::kPageScene)->roots())
    if (auto* f = root->GetComponentInChildren<Widget_InputField>()) field = f;
  ASSERT_NE(field, nullptr);
  for (const char* bad : {"12a", "", "99999999999"}) {
    field->SetText(bad);
    TapRow("Keys to earn");
    DismissAlert("Formart was incorrect, value needs to be an integer.");
    EXPECT_FALSE(scene.gm().GetWonStatus()) << bad;
  }
  TapRow("Get 124 Keys for puzzle");
  EXPECT_EQ(LevelServices::keysEarned, 124);
  EXPECT_TRUE(scene.app.HasLog("ENDED DAILY"));
  ASSERT_TRUE(
      scene.app.RunUntil([] { return !engine::SceneManager::GetSceneByName(DebugManager::kPageScene); }));
  // The page closed on the level's all-keys dialog, as a win with every key shows it; its
  // collect flies the keys to the calendar.
  ASSERT_NE(scene.FindActive("DailyCompleteDialog"), nullptr);
  EXPECT_EQ(scene.CountEvents("daily_challenge_end"), 0);
  scene.app.RunFor(0.5f);
  ASSERT_TRUE(scene.TapNamed("CollectKeysButton"));
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Calendar"; }, 10.f));
  const LoggedEvent* end = scene.FindEvent("daily_challenge_end");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->parameters.at("rewardAccepted"), "true");
  EXPECT_EQ(LevelServices::keysEarned, 124);
}

}  // namespace
