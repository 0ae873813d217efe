// The developer tools from a normal run, through their documented doors: the testers' screen's
// TESTING PAGE button, the stored "Db_IsEnabled" at the boot, and the testing page's switch that
// sends the game's debug rows to the value-watch window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/DevTools.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/widgets/Widget_Header.h"
#include "engine/core/SceneManager.h"
#include "home/settings/SettingsSceneCode.h"
#include "platform/http/WebRequest.h"
#include "tests/home/SideSceneFixture.h"
#include "testscene/TestScene.h"
#include "testscene/TestingCode.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;
using testing_support::SideSceneFixture;

// Every object of the loaded scenes (the persistent one included), in hierarchy order.
std::vector<engine::GameObject*> AllObjects() {
  std::vector<engine::GameObject*> out;
  for (const std::string& name : engine::SceneManager::LoadedSceneNames())
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(name))
      for (auto& root : scene->roots())
        for (engine::GameObject* go : root->Descendants(false)) out.push_back(go);
  return out;
}

// The active object showing exactly this text, or null.
engine::GameObject* Showing(const std::string& text) {
  engine::GameObject* found = nullptr;
  for (engine::GameObject* go : AllObjects())
    if (auto* t = go->GetComponent<engine::Text>(); t && go->activeInHierarchy() && t->text() == text)
      found = go;
  return found;
}

// The value-watch window's rows, top down.
std::vector<std::string> WatchRows() {
  std::vector<std::string> out;
  if (!DebugWindow::i || !DebugWindow::i->Content) return out;
  engine::Transform& list = DebugWindow::i->Content->transform();
  for (int n = 0; n < list.childCount(); ++n)
    if (engine::GameObject* row = list.GetChild(n)->gameObject(); row->IsAlive())
      if (auto* block = row->GetComponent<Widget_TextBlock>(); block && block->Tx)
        out.push_back(block->Tx->text());
  return out;
}

bool HasRowStarting(const std::string& start) {
  for (const std::string& row : WatchRows())
    if (row.rfind(start, 0) == 0) return true;
  return false;
}
bool HasRowContaining(const std::string& part) {
  for (const std::string& row : WatchRows())
    if (row.find(part) != std::string::npos) return true;
  return false;
}

// A tester on the home screen: the settings, twenty taps on the gear and a granted code, as the
// testers' screen is reached in play. The developer tools are registered as the game's start does.
struct TesterRun {
  TesterRun() : s({12, 500, 5}, "Settings", "SettingsCanvas") {
    DevTools::Register();
    TestScene::Register();
    platform::WebRequest::SetTransport([](const platform::HttpRequestOptions&) {
      platform::HttpResponse response;
      response.result = platform::WebResult::Success;
      response.responseCode = 200;
      response.body = "granted";
      return response;
    });
    if (!s.home.ok || !s.Open("SettingsButton")) return;
    s.TapTimes("SettingsDialog/Body/Gear", SettingsSceneCode::kGearTaps);
    s.Type("tester");
    if (!s.home.boot.RunUntilScene("Test")) return;
    platform::WebRequest::ResetTransport();
    s.scene = "Test";
    s.root = "TestCanvas";
    ok = s.home.app().RunUntil([] { return TestScene() && Code().maxLevel > 0; });
  }
  static engine::Scene* TestScene() { return engine::SceneManager::GetSceneByName("Test"); }
  static TestingCode& Code() { return *TestScene()->Find("TestCanvas")->GetComponent<TestingCode>(); }
  vtest::TestApp& app() { return s.home.app(); }
  bool PageShown() { return Showing("New Testing") != nullptr; }
  // The folding tab of the testing page with that label.
  void TapTab(const std::string& label) {
    engine::GameObject* tab = Showing(label);
    ASSERT_NE(tab, nullptr) << label;
    app().Tap(tab->parent());
    app().RunFrames(2);
  }
  // The switch of the testing page's row with that label.
  void TapSwitch(const std::string& label) {
    engine::GameObject* text = Showing(label);
    ASSERT_NE(text, nullptr) << label;
    engine::Transform* toggle = text->parent()->transform().Find("Toggle");
    ASSERT_NE(toggle, nullptr) << label;
    app().Tap(toggle->gameObject());
    app().RunFrames(2);
  }
  // The page's back button, which closes the page scene.
  void ClosePage() {
    for (engine::GameObject* go : AllObjects())
      if (auto* header = go->GetComponent<Widget_Header>();
          header && header->Btn_Back && go->activeInHierarchy() && header->Btn_Back->activeInHierarchy()) {
        app().Tap(header->Btn_Back.get());
        break;
      }
    app().RunUntil([] { return !engine::SceneManager::GetSceneByName(DebugManager::kPageScene); }, 3.f);
  }

  SideSceneFixture s;
  bool ok = false;
};

TEST(DeveloperDoors, TheTestersScreenOpensTheTestingPageAndItsSwitchFeedsTheWatchWindow) {
  TesterRun run;
  ASSERT_TRUE(run.ok);
  ASSERT_FALSE(DebugManager::i) << "no developer tools before the button";
  run.s.Tap("Pages/PageFLAGS/TestPageButton");
  ASSERT_TRUE(run.app().RunUntil([&] { return run.PageShown(); }, 3.f)) << "the testing page";
  ASSERT_TRUE(DebugManager::i) << "made from the controller's template";
  for (const char* tab : {"Chapter Rewards +++", "Cloud Data +++", "Daily Challenges +++", "Debugging +++",
                          "Debug Window +++", "Player Stats +++"})
    EXPECT_TRUE(Showing(tab)) << tab;

  // The daily debug switch: the game's saves now print on the value-watch window.
  run.TapTab("Daily Challenges +++");
  run.TapSwitch("Popup Events on Daily Challenge Screen:");
  EXPECT_EQ(Prefs::GetInt("pageTest_DailyDebugPopups", 0), 1);
  run.ClosePage();
  ASSERT_FALSE(run.PageShown());

  // The failed-tries dropdown stores its number, and the save shows on the window.
  run.s.Tap("Pages/PageFLAGS/FailCount/Dropdown");
  engine::GameObject* three = nullptr;
  for (engine::GameObject* go : AllObjects())
    if (go->name == "Item 3: 3" && go->activeInHierarchy()) three = go;
  ASSERT_NE(three, nullptr) << "the dropdown's list";
  run.app().Tap(three);
  run.app().RunFrames(2);
  EXPECT_EQ(Prefs::GetInt("FailCountNorm", 0), 3);
  EXPECT_EQ(run.s.TextOf("Pages/PageFLAGS/FailCount/Dropdown/Value"), "3");
  ASSERT_TRUE(DebugWindow::i) << "the value-watch window";
  EXPECT_TRUE(HasRowContaining("] trying to save- DropDown:FailCountNorm"))
      << ::testing::PrintToString(WatchRows());

  // A flag of the testers' screen saves too.
  run.s.Tap("Pages/PageFLAGS/DebugMode/Toggle");
  EXPECT_EQ(Prefs::GetInt("debugMode", 0), 1);
  EXPECT_TRUE(HasRowContaining("] trying to save- TogVal:debugMode"));

  // The developer tools stay for the rest of the run: back home, they are still there.
  engine::Input::QueueKeyDown(engine::KeyCode::Escape);
  ASSERT_TRUE(run.s.home.boot.RunUntilScene("Settings"));
  EXPECT_TRUE(DebugManager::i);
  EXPECT_TRUE(DebugWindow::i);
}

// A developer's device: "Db_IsEnabled" and the daily debug switch stored by an earlier run.
TEST(DeveloperDoors, TheStoredDebugFlagMakesTheToolsAtTheBootAndGrantsShowOnTheWatchWindow) {
  DevTools::Register();
  HomeFixture home({12, 500, 5, [] {
                      Prefs::SetInt("Db_IsEnabled", 1);
                      Prefs::SetInt("pageTest_DailyDebugPopups", 1);
                    }});
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(DebugManager::i) << "made at the boot";
  // The boot's own saves came before the home screen.
  EXPECT_TRUE(HasRowContaining("] trying to save- ")) << ::testing::PrintToString(WatchRows());

  // A purchase in the store: its grant is tracked.
  home.Tap("StoreButton");
  ASSERT_TRUE(home.WaitLoaded("Store"));
  home.Tap("StoreDialog/Body/bundle2/Buy", "Store", "StoreCanvas");
  home.Tap("ConfirmPurchase/Body/ConfirmButton", "Store", "StoreCanvas");
  home.app().RunFrames(3);
  EXPECT_TRUE(HasRowStarting("RewardsAdded: ")) << ::testing::PrintToString(WatchRows());
  EXPECT_TRUE(HasRowContaining("Undo: 3, ")) << ::testing::PrintToString(WatchRows());

  // An error of the run opens the error window over the store.
  engine::Debug::LogError("A developer's error");
  home.app().RunFrames(2);
  bool shown = false;
  for (engine::GameObject* go : AllObjects())
    if (auto* t = go->GetComponent<engine::Text>(); t && go->activeInHierarchy())
      shown = shown || t->text().find("A developer's error") != std::string::npos;
  EXPECT_TRUE(shown) << "the error window";
}

}  // namespace
}  // namespace game
