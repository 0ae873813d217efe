#include "devtools/DebugWindow.h"

#include <gtest/gtest.h>

#include "devtools/DebugManager.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/devtools/DevToolsFixture.h"

using game::DebugManager;
using game::DebugWindow;

namespace {

struct WatchWindow : ::testing::Test {
  vtest::DevToolsFixture f;
  DebugWindow* window = nullptr;
  void SetUp() override {
    window = DebugManager::Create()->DebugWindow();
    ASSERT_NE(window, nullptr);
  }
  // The rows in the order they stand in the list, as the player reads them.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    engine::Transform& list = window->Content->transform();
    for (int n = 0; n < list.childCount(); ++n) {
      engine::GameObject* row = list.GetChild(n)->gameObject();
      if (!row->IsAlive() || !row->activeInHierarchy()) continue;
      out.push_back(row->GetComponent<game::Widget_TextBlock>()->Tx->text());
    }
    return out;
  }
};

TEST_F(WatchWindow, TrackedRowsRefreshEverySecondAndPrintsStandInTheOrderAdded) {
  int coins = 120;
  window->TrackMethodReturn<int>(
      "PlayerManager:Coins", [&] { return coins; }, false);
  EXPECT_EQ(window->PrintToWindow("[10:00] trying to save- level end"), 0);
  window->TrackMethodReturn<std::string>(
      "PlayerData:CurLevel: ", [] { return std::string("14"); }, false);
  f.app.Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"PlayerManager:Coins: 120", "[10:00] trying to save- level end",
                                              "PlayerData:CurLevel: : 14"}));
  EXPECT_TRUE(f.Shows("PlayerManager:Coins: 120"));
  coins = 95;
  f.app.RunFor(0.5f);
  EXPECT_EQ(Rows()[0], "PlayerManager:Coins: 120");
  f.app.RunFor(0.6f);
  EXPECT_EQ(Rows()[0], "PlayerManager:Coins: 95");

  // Tracking the title again keeps its row and reads the new getter.
  window->TrackMethodReturn<int>(
      "PlayerManager:Coins", [] { return 7; }, false);
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows()[0], "PlayerManager:Coins: 7");

  // While game time stands still the rows keep their text.
  engine::Time::timeScale = 0;
  coins = 1;
  window->TrackMethodReturn<int>(
      "PlayerManager:Coins", [&] { return coins; }, false);
  coins = 2;
  f.app.RunFrames(180);
  EXPECT_EQ(Rows()[0], "PlayerManager:Coins: 1");
  engine::Time::timeScale = 1;

  // Clearing the tracked rows keeps the printed ones; the clear button removes both.
  window->ClearAllTrackedReturns();
  f.app.Step();
  EXPECT_EQ(Rows(), std::vector<std::string>{"[10:00] trying to save- level end"});
  window->TrackMethodReturn<int>(
      "Hearts", [] { return 5; }, false);
  f.TapNamed("BtnClear");
  f.app.Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(window->trackedReturns.empty());
}

TEST_F(WatchWindow, TheWaitingDotsCycleAndTheRowsNeverTakeATap) {
  window->TrackMethodReturn<std::string>(
      "Cloud Vars", [] { return std::string("same"); }, true);
  std::vector<std::string> seen{Rows()[0]};
  for (int n = 0; n < 4; ++n) {
    f.app.RunFor(1.f);
    seen.push_back(Rows()[0]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Cloud Vars: same.", "Cloud Vars: same..", "Cloud Vars: same...",
                                            "Cloud Vars: same", "Cloud Vars: same."}));
  // A touch on a row goes through to the scene under the window.
  engine::GameObject* row = window->Content->transform().GetChild(0)->gameObject();
  auto hit = engine::EventSystem::current()->Raycast(
      engine::RectTransformUtility::WorldCenter(row->transform()).xy());
  EXPECT_TRUE(!hit.isValid() || hit.gameObject->GetComponentInParent<game::Widget_TextBlock>() == nullptr);
  // One window for the run: it survives a scene load, and a second copy removes itself.
  ASSERT_TRUE(f.app.LoadScene("Under"));
  EXPECT_EQ(DebugManager::i->DebugWindow(), window);
  EXPECT_EQ(Rows().size(), 1u);
  engine::Instantiate(DebugWindow::kTemplate);
  f.app.Step();
  EXPECT_EQ(DebugWindow::i.get(), window);
  EXPECT_EQ(f.CountActive("DebugWindow"), 1);
}

}  // namespace
