// The player's whole journey, played headless by taps from the boot: the tutorial's first
// levels with their rewards and its sign-in, the home screen they lead to, a chapter's end with
// its reward and the flight to the next location, and the starter offer, opening by itself and
// on the level's play dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/economy/GameValues.h"
#include "app/startup/LoginManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "tests/journey/JourneyFixture.h"

namespace game {
namespace {

using testing_support::Journey;

float FactAlpha(const std::string& path) {
  engine::GameObject* fact = Journey::At(path);
  auto* group = fact ? fact->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1.f;
}

bool StarterShown() {
  engine::GameObject* popup = PopupService::shownPopup();
  return popup && popup->name.rfind(PopupService::kStarterPopupCanvas, 0) == 0;
}

// A returning player back from Kyoto's last level, won just before the app was closed.
void BackFromKyotosLastLevel() {
  platform::Prefs::SetInt("CurrentLevel", 26);
  platform::Prefs::SetInt("NumCoins", 300);
  platform::Prefs::SetInt("NumHearts", 5);
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("displayedChanged", "Kyoto");
  platform::Prefs::SetInt("113Update", 1);
  platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", 1);
  platform::Prefs::SetInt("LastProgressRewardClaimed", 20);
}

TEST(Journey, ANewPlayerFollowsTheTutorialsToTheHomeScreen) {
  Journey j;
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Game");
  const int startingCoins = GameValues::GetValue("StartingCoins");
  EXPECT_EQ(Journey::Coins(), startingCoins);

  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(j.app().RunUntil([&] { return j.Shows("Level " + std::to_string(level)); }, 10.f));
    ASSERT_TRUE(j.app().RunUntil([&] { return j.StepWaiting(); }, 10.f));
    const engine::ObjectId game = GameManager::instance->id();
    const std::vector<std::string> read = j.FollowTutorial();
    EXPECT_FALSE(read.empty());
    if (level == 3) {
      // The first change of location: the airplane, then the new place's postcard.
      ASSERT_TRUE(j.WaitVisible("AirplaneOverlay/Top", 4.f));
      ASSERT_TRUE(j.app().RunUntil([] { return FactAlpha("Location/NewLocationPopup/Fact") == 1.f; }, 8.f));
      EXPECT_FALSE(Journey::Visible("AirplaneOverlay"));
      EXPECT_EQ(Journey::TextOf("Location/NewLocationPopup/Fact/Title"), "Paris");
      j.app().RunFrames(10);
      j.Tap("Location/NewLocationPopup/Fact/ContinueButton");
    }
    if (level == 5) {
      // The tutorial's reward: 20 coins out of the suitcase, claimed with a tap.
      ASSERT_TRUE(j.WaitVisible("SuitcasePopup/TapOverlay", 15.f));
      EXPECT_TRUE(j.Shows("TAP TO CLAIM"));
      EXPECT_TRUE(j.Shows("20"));
      EXPECT_EQ(Journey::Coins(), startingCoins + 20);
      j.Tap("SuitcasePopup/TapOverlay");
    }
    if (level == 6) {
      // The tutorial hands the level back: the player reaches its goals alone.
      j.Heard();
      ASSERT_TRUE(j.PlayToAWin()) << "level 6 won by the player";
      const std::vector<std::string> heard = j.Heard();
      EXPECT_TRUE(Journey::Has(heard, "placeCard"));
      // Each card flips up and lands; each met goal chimes.
      EXPECT_TRUE(Journey::Has(heard, "cardFlip"));
      EXPECT_TRUE(Journey::Has(heard, "goalComplete"));
      ASSERT_TRUE(j.WaitVisible("GoalsLevelClearedDialog/Body/NextButton", 6.f));
      EXPECT_TRUE(j.Shows("LEVEL CLEARED!"));
      j.app().RunFor(1.f);
      j.Tap("GoalsLevelClearedDialog/Body/NextButton");
      ASSERT_TRUE(j.WaitVisible("PlayLevelDialog/Body/PlayButton", 4.f));
      EXPECT_EQ(Journey::TextOf("PlayLevelDialog/Body/Title"), "Level 7");
      j.Tap("PlayLevelDialog/Body/PlayButton");
    }
    if (level == 7) break;
    ASSERT_TRUE(j.NextLevelUp(game)) << "the next level's tutorial starts";
  }
  // The seventh level's end is the tutorial's: a party and a word, then home to level 8 in Paris.
  ASSERT_TRUE(j.app().RunUntil([] { return PopupService::popupShowing(); }, 6.f));
  j.app().RunFor(0.5f);
  EXPECT_TRUE(j.Shows("You're ready to travel!"));
  EXPECT_EQ(j.Scene(), "Game");
  for (engine::Button* button : PopupService::shownPopup()->GetComponentsInChildren<engine::Button>()) {
    const engine::Text* caption = button->gameObject()->GetComponentInChildren<engine::Text>();
    if (caption && caption->text() == "LET'S GO") j.app().Tap(button->gameObject());
  }
  ASSERT_TRUE(j.RunUntilScene("Home"));
  EXPECT_EQ(Journey::TextOf("PlayButtonHolder/PlayButton"), "LEVEL\n8");
  EXPECT_EQ(Journey::TextOf("LocationPlate/LocationName"), "Paris");
  EXPECT_EQ(Journey::TextOf("Coins"), std::to_string(startingCoins + 20));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 8);
}

// A player at the tutorial's last level, on a phone that holds a Google account.
void AtTheTutorialsLastLevel() {
  platform::Prefs::SetInt("CurrentLevel", 7);
  platform::Prefs::SetInt("NumHearts", 5);
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::GoogleSignIn::SetAccount("traveller@example.com");
}

constexpr const char* kSettingsBase = "SettingsDialog/Body/BaseSettings/";

// An object of the settings screen, by its path under the screen's canvas.
bool SettingsShows(const std::string& path) {
  engine::GameObject* object = Journey::At(path, "Settings", "SettingsCanvas");
  return object && object->activeInHierarchy();
}

TEST(Journey, TheTutorialsSignInOpensTheSettingsOverTheLevelAndComesBackToIt) {
  Journey j(AtTheTutorialsLastLevel);
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Game");
  ASSERT_TRUE(j.app().RunUntil([&] { return j.Shows("Level 7"); }, 10.f));
  ASSERT_TRUE(j.app().RunUntil([&] { return j.StepWaiting(); }, 10.f));
  TutorialStage* stage = Journey::Stage();
  ASSERT_NE(stage, nullptr);
  const engine::ObjectId stageId = stage->id();
  ASSERT_TRUE(Journey::Shown(stage->loginBtn)) << "a player not signed in is offered the sign-in";
  EXPECT_EQ(stage->loginBtn->GetComponentInChildren<engine::Text>()->text(), "Sign in");

  j.app().Tap(stage->loginBtn.get());
  ASSERT_TRUE(
      j.app().RunUntil([] { return SettingsShows(std::string(kSettingsBase) + "GoogleSignInButton"); }, 4.f))
      << "the settings screen lies over the level";
  EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
  const std::string status = [] {
    engine::GameObject* label =
        Journey::At(std::string(kSettingsBase) + "LoginStatus", "Settings", "SettingsCanvas");
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
  }();
  EXPECT_EQ(status, "Save your progress: ");
  j.app().Tap(Journey::At(std::string(kSettingsBase) + "GoogleSignInButton", "Settings", "SettingsCanvas"));
  ASSERT_TRUE(j.app().RunUntilRealtime([] {
    return SettingsShows(std::string(kSettingsBase) + "SignOutButton") && !SettingsShows("Spinner");
  }));
  ASSERT_TRUE(LoginManager::i && LoginManager::i->isLoggedIn());

  // Back: the screen goes, the same level waits where it was, and its sign-in is gone.
  j.app().Tap(Journey::At("SettingsDialog/Body/BackButton", "Settings", "SettingsCanvas"));
  ASSERT_TRUE(
      j.app().RunUntil([] { return engine::SceneManager::GetSceneByName("Settings") == nullptr; }, 4.f));
  EXPECT_EQ(j.Scene(), "Game");
  ASSERT_NE(Journey::Stage(), nullptr);
  EXPECT_EQ(Journey::Stage()->id(), stageId);
  EXPECT_FALSE(Journey::Shown(Journey::Stage()->loginBtn));
  EXPECT_TRUE(j.Shows("Level 7"));

  // The tutorial goes on to its end as before.
  EXPECT_FALSE(j.FollowTutorial().empty());
  ASSERT_TRUE(j.app().RunUntil([] { return PopupService::popupShowing(); }, 6.f));
  j.app().RunFor(0.5f);
  EXPECT_TRUE(j.Shows("You're ready to travel!"));
}

TEST(Journey, AChaptersEndPaysItsRewardAndFliesOnToTheNextLocation) {
  Journey j(BackFromKyotosLastLevel);
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  EXPECT_EQ(Journey::TextOf("LocationPlate/LocationName"), "Kyoto");
  // The celebration; the starter offer, by itself, before the chapter's reward; then the
  // suitcase with that reward.
  ASSERT_TRUE(j.WaitVisible("LevelCompleteBlocker", 6.f));
  ASSERT_TRUE(j.app().RunUntil([] { return StarterShown(); }, 8.f));
  EXPECT_FALSE(Journey::Visible("SuitcasePopup"));
  EXPECT_TRUE(j.Shows("NO THANKS"));
  j.app().Tap(PopupService::shownPopup()->transform().Find("StarterBox/Body/Back")->gameObject());
  ASSERT_TRUE(j.WaitVisible("SuitcasePopup/TapOverlay", 20.f));
  EXPECT_TRUE(j.Shows("TAP TO CLAIM"));
  EXPECT_TRUE(j.Shows("125"));
  EXPECT_EQ(Journey::Coins(), 425);
  EXPECT_EQ(Journey::TextOf("Coins"), "300");
  j.Tap("SuitcasePopup/TapOverlay");
  ASSERT_TRUE(j.WaitVisible("AirplaneOverlay/Top", 3.f));
  ASSERT_TRUE(j.app().RunUntil([] { return FactAlpha("NewLocationPopup/Fact") == 1.f; }, 10.f));
  EXPECT_FALSE(Journey::Visible("SuitcasePopup"));
  EXPECT_EQ(Journey::TextOf("NewLocationPopup/Fact/Title"), "Machu Picchu");
  EXPECT_EQ(Journey::TextOf("LocationPlate/LocationName"), "Machu Picchu");
  j.app().RunFrames(10);
  j.Tap("NewLocationPopup/Fact/ContinueButton");
  ASSERT_TRUE(j.WaitVisible("NewLocationPopup", 4.f, false));
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::TextOf("Coins") == "425"; }, 20.f));
  EXPECT_EQ(HomeSceneCode::i->OpenPopupCount(), 0);
}

TEST(Journey, ABoostChosenOnTheHomesPlayDialogIsPaidAsTheLevelStarts) {
  Journey j([] {
    platform::Prefs::SetInt("CurrentLevel", 25);
    platform::Prefs::SetInt("NumCoins", 1000);
    platform::Prefs::SetInt("NumHearts", 5);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetString("displayedChanged", "Kyoto");
    platform::Prefs::SetInt("113Update", 1);
    platform::Prefs::SetInt("LastProgressRewardClaimed", 24);
    // The starter offer was shown a moment ago.
    platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
  });
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  // The first mission's cards fly onto its bar; the home is the player's once they have landed.
  j.app().RunFor(5.f);
  EXPECT_EQ(Journey::TextOf("PlayButtonHolder/PlayButton"), "LEVEL\n25");
  // The play dialog with its boosts: one chosen sets its coins aside at once.
  j.Tap("PlayButtonHolder/PlayButton");
  ASSERT_TRUE(Journey::Visible("BoostSelectCanvas"));
  EXPECT_EQ(Journey::TextOf("BoostSelectCanvas/Body/Title"), "LEVEL 25");
  EXPECT_TRUE(j.Shows("CHOOSE YOUR BOOSTS"));
  const std::string tile = "BoostSelectCanvas/Body/Boosts/ScoreBoost";
  ASSERT_TRUE(Journey::Visible(tile + "/Cost"));
  const int cost = std::stoi(Journey::TextOf(tile + "/Cost"));
  EXPECT_GT(cost, 0);
  j.Tap(tile);
  EXPECT_TRUE(Journey::Visible(tile + "/GreenBG"));
  EXPECT_EQ(Journey::TextOf("Coins"), std::to_string(1000 - cost));
  j.Tap("BoostSelectCanvas/Body/BoostPlayButton");
  ASSERT_TRUE(j.RunUntilScene("Game"));
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::BoardReady(); }, 10.f));
  EXPECT_TRUE(j.Shows("Level 25"));

  // The level took the boost: its coins are spent, and the counters say so.
  EXPECT_EQ(Journey::Coins(), 1000 - cost);
  EXPECT_TRUE(j.Shows(std::to_string(1000 - cost)));
}

TEST(Journey, TheStarterOfferOpensByItselfPastItsLevelAndOnceADay) {
  Journey j([] {
    platform::Prefs::SetInt("CurrentLevel", 12);
    platform::Prefs::SetInt("NumCoins", 200);
    platform::Prefs::SetInt("NumHearts", 5);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetString("displayedChanged", "Paris");
    platform::Prefs::SetInt("113Update", 1);
  });
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  auto starter = [] { return StarterShown(); };
  ASSERT_TRUE(j.app().RunUntil(starter, 6.f));
  EXPECT_TRUE(j.Shows("NO THANKS"));
  j.app().Tap(PopupService::shownPopup()->transform().Find("StarterBox/Body/Back")->gameObject());
  j.app().RunFrames(3);
  EXPECT_FALSE(starter());
  EXPECT_EQ(HomeSceneCode::i->OpenPopupCount(), 0);
  // Its button still opens it; a new visit within the day does not.
  EXPECT_TRUE(Journey::Visible("StarterPack"));
  j.Tap("SettingsButton");
  ASSERT_TRUE(
      j.app().RunUntil([] { return engine::SceneManager::GetSceneByName("Settings") != nullptr; }, 4.f));
  j.Tap("SettingsDialog/Body/BackButton", "Settings", "SettingsCanvas");
  j.app().RunFor(3.f);
  EXPECT_FALSE(starter());
}

// A player past the starter offer's level, back at the home screen; the offer opened by itself
// a moment ago.
std::function<void()> PastTheStarterLevel(bool bought) {
  return [bought] {
    platform::Prefs::SetInt("CurrentLevel", 12);
    platform::Prefs::SetInt("NumCoins", 200);
    platform::Prefs::SetInt("NumHearts", 5);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetString("displayedChanged", "Paris");
    platform::Prefs::SetInt("113Update", 1);
    platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
    if (bought) platform::Prefs::SetInt("StarterPackPurchased", 1);
  };
}

// From the home screen into the level, every card skipped, and GIVE UP once they run out: the
// level's play dialog comes back in its try-again layout.
void PlayAndGiveUp(Journey& j) {
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  j.app().RunFor(2.f);
  j.Tap("PlayButtonHolder/PlayButton");
  j.Tap("BoostSelectCanvas/Body/BoostPlayButton");
  ASSERT_TRUE(j.RunUntilScene("Game"));
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::BoardReady(); }, 10.f));
  EXPECT_TRUE(j.Shows("Level 12"));
  engine::GameObject* canvas = engine::SceneManager::GetActiveScene()->Find("Canvas");
  for (int turn = 0; turn < 200 && !Journey::Visible("PlayLevelDialog/Body/PlayButton"); ++turn) {
    engine::GameObject* quit = Journey::FindActive(canvas, "QuitButton");
    if (!quit) quit = Journey::FindActive(canvas, "OriginalQuitButton");
    if (quit) {
      j.app().RunFor(0.5f);
      j.app().Tap(quit);
      j.app().RunFor(0.5f);
    } else if (Journey::Visible("GoalDescription/Closer")) {
      j.Tap("GoalDescription/Closer");
    } else if (Journey::BoardReady()) {
      j.Tap("DeckBar/SkipButton");
      j.app().RunUntil([] { return Journey::BoardReady(); }, 4.f);
    } else {
      j.app().RunFor(0.25f);
    }
  }
  ASSERT_TRUE(j.WaitVisible("PlayLevelDialog/Body/PlayButton", 4.f));
  EXPECT_EQ(Journey::TextOf("PlayLevelDialog/Body/PlayButton"), "TRY AGAIN");
}

TEST(Journey, TheLevelsPlayDialogCarriesTheStarterOfferWhileItRuns) {
  Journey j(PastTheStarterLevel(false));
  PlayAndGiveUp(j);
  if (::testing::Test::HasFatalFailure()) return;

  // The offer's slot under TRY AGAIN: its name and its running countdown.
  const std::string slot = "PlayLevelDialog/Body/StarterSlot";
  ASSERT_TRUE(Journey::Visible(slot));
  EXPECT_EQ(Journey::TextOf(slot + "/PackageName"), "Starter Pack");
  EXPECT_EQ(Journey::TextOf(slot + "/EndsIn"), "ENDS IN");
  const std::string left = Journey::TextOf(slot + "/TimeLeft");
  EXPECT_NE(left.find("2D 23:"), std::string::npos) << left;
  j.app().RunFor(2.f);
  EXPECT_NE(Journey::TextOf(slot + "/TimeLeft"), left) << "the countdown runs";

  // A tap opens the offer itself; its NO THANKS leads back to the dialog.
  j.Tap(slot);
  ASSERT_TRUE(j.app().RunUntil(StarterShown, 2.f));
  EXPECT_TRUE(j.Shows("WELCOME, TRAVELER!"));
  j.app().Tap(PopupService::shownPopup()->transform().Find("StarterBox/Body/Back")->gameObject());
  j.app().RunFrames(3);
  EXPECT_FALSE(StarterShown());
  EXPECT_TRUE(Journey::Visible("PlayLevelDialog/Body/PlayButton"));
  EXPECT_TRUE(Journey::Visible(slot));
}

TEST(Journey, ABoughtStarterOfferLeavesTheLevelsPlayDialog) {
  Journey j(PastTheStarterLevel(true));
  PlayAndGiveUp(j);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_FALSE(Journey::Visible("PlayLevelDialog/Body/StarterSlot"));
}

}  // namespace
}  // namespace game
