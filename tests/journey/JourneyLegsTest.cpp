// More of the player's journey, each leg from its own boot by taps: the store from a level's coin
// counter and back, a daily challenge and then the player's own level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "tests/journey/JourneyFixture.h"

namespace game {
namespace {

using testing_support::Journey;

// Objects of the store screen, under its own canvas.
engine::GameObject* InStore(const std::string& path) { return Journey::At(path, "Store", "StoreCanvas"); }
std::string StoreText(const std::string& path) {
  engine::GameObject* object = InStore(path);
  engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}
bool StoreShows(const std::string& path) {
  engine::GameObject* object = InStore(path);
  return object && object->activeInHierarchy();
}
void TapInStore(Journey& j, const std::string& path) {
  ASSERT_TRUE(StoreShows(path)) << path;
  j.app().Tap(InStore(path));
  j.app().RunFrames(2);
}

TEST(Journey, TheLevelsCoinCounterOpensTheStoreAndTheLevelGoesOnWithTheCoinsBought) {
  Journey j(Journey::Returning(12, 500));
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  j.app().RunFor(2.f);
  j.PlayFromHome(12);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(j.Shows("Level 12"));
  EXPECT_EQ(Journey::TextOf("PowerupBar/CoinCount/Value"), "500");
  const std::string faceUp = GameManager::instance->GetActiveCard()->CardLetters();

  // The counter in play leads to the store, laid over the level.
  j.Tap("PowerupBar/CoinCount");
  ASSERT_TRUE(j.app().RunUntil([] { return StoreShows("StoreDialog/Body/CloseButton"); }, 4.f));
  EXPECT_TRUE(j.app().HasLog("Store EntryPoint: gameBoard_coinCounter"));
  EXPECT_NE(engine::SceneManager::GetSceneByName("Game"), nullptr);
  EXPECT_EQ(StoreText("StoreDialog/Body/CoinBar/Pill/Value"), "500");
  EXPECT_EQ(StoreText("StoreDialog/Body/bundle6/Coins"), "1,100 COINS");

  // 1,100 coins bought: the price, the confirmation, the result and its OK.
  TapInStore(j, "StoreDialog/Body/bundle6/Buy");
  TapInStore(j, "ConfirmPurchase/Body/ConfirmButton");
  ASSERT_TRUE(StoreShows("PurchaseStatus"));
  EXPECT_EQ(StoreText("PurchaseStatus/Body/Message"), "Your coins have been added!");
  j.Heard();
  TapInStore(j, "PurchaseStatus/Body/OkButton");
  ASSERT_TRUE(
      j.app().RunUntil([] { return StoreText("StoreDialog/Body/CoinBar/Pill/Value") == "1,600"; }, 15.f));
  const std::vector<std::string> heard = j.Heard();
  EXPECT_TRUE(Journey::Has(heard, "CoinDrop"));
  j.app().RunFor(1.f);

  // Closed: the same level waits with the same card, and its counter shows the new balance.
  TapInStore(j, "StoreDialog/Body/CloseButton");
  ASSERT_TRUE(j.app().RunUntil([] { return engine::SceneManager::GetSceneByName("Store") == nullptr; }, 4.f));
  EXPECT_EQ(j.Scene(), "Game");
  EXPECT_TRUE(j.Shows("Level 12"));
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::BoardReady(); }, 4.f));
  EXPECT_EQ(GameManager::instance->GetActiveCard()->CardLetters(), faceUp);
  ASSERT_TRUE(j.app().RunUntil([] { return Journey::TextOf("PowerupBar/CoinCount/Value") == "1,600"; }, 4.f))
      << Journey::TextOf("PowerupBar/CoinCount/Value");
  EXPECT_EQ(Journey::Coins(), 1600);
  j.Heard();
  j.PlayOneCard();
  EXPECT_TRUE(Journey::Has(j.Heard(), "placeCard")) << "the level takes cards again";
}

// The clock on a day whose challenge the local web services ship.
vtest::TestAppOptions OnTheTwentySeventhOfDecember() {
  vtest::TestAppOptions options;
  options.utcNow = engine::DateTime(2026, 12, 27, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  return options;
}

engine::GameObject* InCalendar(const std::string& path) {
  return Journey::At(path, "Calendar", "CalendarCanvas");
}
std::string CalendarText(const std::string& path) {
  engine::GameObject* object = InCalendar(path);
  engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}
bool CalendarShows(const std::string& path) {
  engine::GameObject* object = InCalendar(path);
  return object && object->activeInHierarchy();
}
void TapInCalendar(Journey& j, const std::string& path) {
  ASSERT_TRUE(CalendarShows(path)) << path;
  j.app().Tap(InCalendar(path));
  j.app().RunFrames(2);
}

TEST(Journey, ADailyChallengeFromTheCalendarThenHomeToThePlayersOwnLevel) {
  Journey j(Journey::Returning(30, 500), OnTheTwentySeventhOfDecember());
  ASSERT_TRUE(j.Boot());
  ASSERT_EQ(j.Scene(), "Home");
  ASSERT_FALSE(j.app().StartServer().empty());
  // The first mission's cards fly onto its bar; then the home is the player's.
  ASSERT_TRUE(j.HomeSettled());

  // The daily button, the first visit's instructions, then the month with today chosen.
  j.Tap("DailyChallenge/Unlocked");
  ASSERT_TRUE(j.RunUntilScene("Calendar"));
  ASSERT_TRUE(j.app().RunUntil([] { return !CalendarShows("ClickBlocker"); }, 3.f));
  if (CalendarShows("Instructions")) {
    j.app().RunFor(1.6f);
    TapInCalendar(j, "Instructions/Body/OkButton");
  }
  EXPECT_FALSE(CalendarShows("Instructions"));
  EXPECT_EQ(CalendarText("CalendarFrame/MonthTitle"), "December 2026");
  EXPECT_EQ(CalendarText("DayPanel/DayNum"), "27");
  j.Heard();
  TapInCalendar(j, "DayPanel/PlayHolder/PlayButton");
  EXPECT_TRUE(Journey::Has(j.Heard(), "buttonClick"));
  ASSERT_TRUE(CalendarShows("BoostPrompt"));
  EXPECT_EQ(CalendarText("BoostPrompt/Body/Title"), "Dec 27");
  TapInCalendar(j, "BoostPrompt/Body/PlayHolder/PlayButton");
  ASSERT_TRUE(j.app().RunUntilRealtime(
      [] {
        return GameManager::instance && GameManager::currentLevelData &&
               GameManager::instance->dailyChallengeBox && Journey::TextOf("HeaderBar/Strip/Title") != "";
      },
      15.f));
  EXPECT_EQ(Journey::TextOf("HeaderBar/Strip/Title"), "December 27");
  EXPECT_EQ(GameManager::instance->Mode(), GameModes::Daily);

  // Left through the header's gear and the daily's own exit dialog, back to the calendar.
  j.app().RunFor(3.f);
  j.Tap("HeaderBar/SettingsButton");
  ASSERT_TRUE(j.WaitVisible("DailyExitDialog", 2.f));
  j.Tap("DailyExitDialog/Body/QuitButton");
  ASSERT_TRUE(j.RunUntilScene("Calendar", 10.f));
  ASSERT_TRUE(j.app().RunUntil([] { return !CalendarShows("ClickBlocker"); }, 5.f));
  EXPECT_EQ(CalendarText("CalendarFrame/MonthTitle"), "December 2026");
  TapInCalendar(j, "BackButton");
  ASSERT_TRUE(j.RunUntilScene("Home", 10.f));
  j.app().RunFor(2.f);

  // The home's PLAY is the player's own level 30, a normal one.
  EXPECT_EQ(Journey::TextOf("PlayButtonHolder/PlayButton"), "LEVEL\n30");
  j.PlayFromHome(30);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Journey::TextOf("HeaderBar/Strip/Title"), "Level 30");
  EXPECT_TRUE(j.Shows("Level 30"));
  EXPECT_FALSE(j.Shows("December 27"));
  EXPECT_EQ(GameManager::instance->Mode(), GameModes::Normal);
  EXPECT_FALSE(GameManager::instance->GetTestStatus());
}

}  // namespace
}  // namespace game
