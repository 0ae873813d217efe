// The testers' screen as a tester meets it: reached from the settings with a granted code, its
// flags, the player's values and inventory edited by typing, and the home screen after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/PlayerData.h"
#include "app/records/ItemIDs.h"
#include "engine/core/SceneManager.h"
#include "home/settings/SettingsSceneCode.h"
#include "platform/http/WebRequest.h"
#include "tests/home/SideSceneFixture.h"
#include "testscene/PlayerValueEdit.h"
#include "testscene/TestScene.h"
#include "testscene/TestingCode.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;
using testing_support::SideSceneFixture;

// A saved level-12 player on the home screen; the test scene opened the way the settings open it.
struct Testing : SideSceneFixture {
  // Loads the scene by name, without the gear taps and the code that lead to it in play. A
  // constructor cannot use ASSERT, so the outcome is left in opened, which a test must check
  // before it touches the screen.
  explicit Testing(HomeFixture::Player player = {12, 500, 5})
      : SideSceneFixture(std::move(player), "Test", "TestCanvas") {
    TestScene::Register();
    // The steps short-circuit, so nothing is loaded when the home screen failed. A loaded scene is
    // not enough: the wait lasts until maxLevel is above 0. The scene is looked up before Code(),
    // which dereferences it unchecked.
    opened = home.ok && home.app().LoadScene("Test") && home.app().RunUntil([] {
      return engine::SceneManager::GetSceneByName("Test") && Code().maxLevel > 0;
    });
  }
  // Finds the component afresh on each call, so no pointer outlives a scene change. Static, so
  // that lambdas without a capture and tests that do not build this struct can use it. The scene
  // must be loaded.
  static TestingCode& Code() {
    return *engine::SceneManager::GetSceneByName("Test")->Find("TestCanvas")->GetComponent<TestingCode>();
  }
  void Page(const std::string& tab) { Tap("Tab" + tab); }
  // Taps a value button and types the entry.
  void Enter(const std::string& button, const std::string& typed) {
    Tap("Pages/PagePLAYER/" + button);
    Type(typed);
  }
  std::string Label(const std::string& button) const { return TextOf("Pages/PagePLAYER/" + button); }
  bool opened = false;
};

TEST(PlayerValueEdit, EachValueTakesOnlyWholeNumbersInItsRange) {
  // Each row holds the value's name, the typed text, the number accepted (or nullopt) and the
  // exact message. Several rows sit right at a limit: 3 passes and 4 fails where the maximum is 3.
  // 1000000000 fits an int and fails on the range, while 99999999999 does not fit and gets the
  // message for text that is no integer. An empty entry gives neither a number nor a message.
  const struct {
    const char* value;
    const char* typed;
    std::optional<int> accepted;
    const char* failure;
  } cases[] = {
      {"Level", "12", 12, ""},
      {"Level", "0", std::nullopt, "Please enter a valid positive integer number <= 150"},
      {"Level", "151", std::nullopt, "Please enter a valid positive integer number <= 150"},
      {"Revaved Bonus Level", "3", 3, ""},
      {"Revaved Bonus Level", "4", std::nullopt, "Please enter a valid positive integer number <= 3"},
      {"NextHeartDuration", "0", std::nullopt, "Please enter a valid positive integer number."},
      {"NextHeartDuration", "600", 600, ""},
      {"Hearts", "7", 7, ""},
      {"Hearts", "100", std::nullopt, "Please enter a whole number from 0 to 99."},
      {"Coins", "abc", std::nullopt, "Please enter a valid integer number."},
      {"Coins", "12x", std::nullopt, "Please enter a valid integer number."},
      {"Coins", "-5", std::nullopt, "Please enter a whole number from 0 to 999999999."},
      {"Coins", "99999999999", std::nullopt, "Please enter a valid integer number."},
      {"Coins", "1000000000", std::nullopt, "Please enter a whole number from 0 to 999999999."},
      {"Coins", "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // The 150 is the highest level handed to the reader, which is why the Level rows refuse 151
    // and name 150 in their message. Change them together.
    const PlayerValueEdit::Result r = PlayerValueEdit::Read(c.value, c.typed, 150);
    EXPECT_EQ(r.value, c.accepted) << c.value << " " << c.typed;
    EXPECT_EQ(r.failure, c.failure) << c.value << " " << c.typed;
  }
}

TEST(TestScene, TheGrantedCodeLeadsHereAndTheEditsShowOnTheHomeScreenAfterwards) {
  // Installed before the code is typed, and answers any request with success and the body
  // "granted". It is taken out again once the test scene is reached, so that it serves only the
  // code's check.
  platform::WebRequest::SetTransport([](const platform::HttpRequestOptions&) {
    platform::HttpResponse response;
    response.result = platform::WebResult::Success;
    response.responseCode = 200;
    response.body = "granted";
    return response;
  });
  SideSceneFixture s({12, 500, 5}, "Settings", "SettingsCanvas");
  TestScene::Register();
  ASSERT_TRUE(s.home.ok && s.Open("SettingsButton"));
  // The tap count comes from the game's own constant, so the test follows if that changes.
  s.TapTimes("SettingsDialog/Body/Gear", SettingsSceneCode::kGearTaps);
  s.Type("tester");
  ASSERT_TRUE(s.home.boot.RunUntilScene("Test"));
  platform::WebRequest::ResetTransport();
  // The fixture was made for the settings scene. Its paths are looked up under these two names, so
  // both have to be changed by hand whenever the test moves to another scene.
  s.scene = "Test";
  s.root = "TestCanvas";
  ASSERT_TRUE(s.home.app().RunUntil([] { return Testing::Code().maxLevel > 0; }));
  EXPECT_EQ(Prefs::GetInt("isTestMode", 0), 1) << "the next runs are marked as test runs too";

  s.Tap("TabPLAYER");
  EXPECT_EQ(s.TextOf("Pages/PagePLAYER/ChangeNumCoinsButton"), "Change Num Coins from: 500");
  // Read from the screen instead of written as a number, so the label and the refusal message
  // below hold for whatever number of levels the game has.
  const std::string maxLevel = std::to_string(Testing::Code().maxLevel);
  EXPECT_EQ(s.TextOf("Pages/PagePLAYER/ChangeLevelButton"), "Change Current Level from: 12/" + maxLevel);

  // Refused entries say why and change nothing.
  s.Tap("Pages/PagePLAYER/ChangeNumCoinsButton");
  EXPECT_EQ(s.PopupTitle(), "Change Coins");
  s.Type("-5");
  EXPECT_EQ(s.PopupTitle(), "Failed");
  EXPECT_EQ(s.PopupMessage(), "Please enter a whole number from 0 to 999999999.");
  s.Answer("OK");
  s.Tap("Pages/PagePLAYER/ChangeNumCoinsButton");
  s.Type("letters");  // the field takes digits only: an empty entry does nothing
  // No popup at all, not even "Failed": this is the table's empty entry, with no number and no
  // message, seen through the real screen.
  EXPECT_FALSE(PopupService::popupShowing());
  s.Tap("Pages/PagePLAYER/ChangeLevelButton");
  s.Type("0");
  EXPECT_EQ(s.PopupMessage(), "Please enter a valid positive integer number <= " + maxLevel);
  s.Answer("OK");
  // Checks the stored value and not the label. 500 is what the fixture's player started with, so
  // neither coin entry was written.
  EXPECT_EQ(Prefs::GetInt("NumCoins", 0), 500);

  s.Tap("Pages/PagePLAYER/ChangeNumCoinsButton");
  s.Type("1234");
  s.Tap("Pages/PagePLAYER/ChangeNumHeartsButton");
  s.Type("3");
  s.Tap("Pages/PagePLAYER/ChangeLevelButton");
  s.Type("20");
  // A refused entry would have left its "Failed" popup open, so this covers the three entries
  // above.
  EXPECT_FALSE(PopupService::popupShowing());
  EXPECT_EQ(s.TextOf("Pages/PagePLAYER/ChangeNumCoinsButton"), "Change Num Coins from: 1234");
  EXPECT_EQ(s.TextOf("Pages/PagePLAYER/ChangeNumHeartsButton"), "Change Num Hearts from: 3");
  // The default of -1 tells a stored 0 from a missing key: the edits must really have written 0.
  EXPECT_EQ(Prefs::GetInt("FailCountNorm", -1), 0);
  EXPECT_FALSE(Prefs::GetString("displayedChanged", "").empty());

  // Back to the settings, and from there home.
  engine::Input::QueueKeyDown(engine::KeyCode::Escape);
  ASSERT_TRUE(s.home.boot.RunUntilScene("Settings"));
  s.scene = "Settings";
  s.root = "SettingsCanvas";
  s.Tap("SettingsDialog/Body/BackButton");
  ASSERT_TRUE(s.home.boot.RunUntilScene("Home"));
  s.home.app().RunFrames(3);
  // The home screen groups thousands, so the 1234 typed above reads 1,234 here, while the testers'
  // screen shows it plain.
  EXPECT_EQ(HomeFixture::TextOf("Coins/Value"), "1,234");
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "3");
  EXPECT_EQ(HomeFixture::TextOf("PlayButtonHolder/PlayButton/Text"), "LEVEL\n20");
}

TEST(TestScene, TheFlagsStoreWhatTheOtherScreensRead) {
  Testing s;
  ASSERT_TRUE(s.opened);
  // Taken from the engine's clock, not the system's, because the flags are compared with the
  // game's own date. The form is yyyyMMdd as one number: 14 March 2026 gives 20260314.
  const int today = engine::Clock::Now().ToYyyyMMddInt();
  // A date that is neither 0 nor today, so a write by the debug switch, in either direction, would
  // show.
  Prefs::SetInt("LastReceivedDailyReward", 20200101);
  s.Tap("Pages/PageFLAGS/DebugMode/Toggle");
  EXPECT_EQ(Prefs::GetInt("debugMode", 0), 1);
  EXPECT_EQ(Prefs::GetInt("LastReceivedDailyReward", 0), 20200101) << "the reward dates are left alone";
  s.Tap("Pages/PageFLAGS/AdsToContinue/Toggle");
  // The switch's starting position is not assumed. The first tap must store one of the two words,
  // and the second must store something different.
  const std::string ads = Prefs::GetString("AdsEnabledToContinue", "");
  EXPECT_TRUE(ads == "true" || ads == "false") << ads;
  s.Tap("Pages/PageFLAGS/AdsToContinue/Toggle");
  EXPECT_NE(Prefs::GetString("AdsEnabledToContinue", ""), ads);

  // Taken today, then not taken: both reward dates and the store visit follow.
  s.Tap("Pages/PageFLAGS/ReceivedDailyReward/Toggle");
  EXPECT_EQ(Prefs::GetInt("LastReceivedDailyReward", 0), today);
  EXPECT_EQ(Prefs::GetInt("LastReceivedRewardedVideo", 0), today);
  EXPECT_EQ(Prefs::GetInt("LastVisitedStore", 0), today);
  s.Tap("Pages/PageFLAGS/ReceivedDailyReward/Toggle");
  // Reading with a default of -1 proves that the keys hold 0 and were not just deleted.
  for (const char* key : {"LastReceivedDailyReward", "LastReceivedRewardedVideo", "LastVisitedStore"})
    EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
}

TEST(TestScene, TheInventoryEditorKeepsWhatItDoesNotEditAndRefusesBadCounts) {
  Testing s({12, 500, 5, [] {
               PlayerData::SetDictByNameNoSave(
                   "Items", {{ItemIDs::LookAhead, 2}, {ItemIDs::TripleWord, 6}, {ItemIDs::Hammer, 1}});
             }});
  ASSERT_TRUE(s.opened);
  s.Page("ITEMS");
  EXPECT_EQ(s.Code().hammerCount->text(), "1");
  // Fan is missing from the seeded items, and a missing item shows as 0.
  EXPECT_EQ(s.Code().fanCount->text(), "0");
  // Set on the field directly, without typing, so it is the save button's own check that has to
  // refuse the count.
  s.Code().fanCount->SetText("-1");
  s.Tap("Pages/PageITEMS/SaveButton");
  EXPECT_EQ(s.PopupTitle(), "Failed");
  s.Answer("OK");
  // Compares the whole dictionary: a refused save must leave no part behind, not even a zero entry
  // for an item that was missing before.
  EXPECT_EQ(PlayerData::GetDictByName("Items", ""),
            (ItemDict{{ItemIDs::LookAhead, 2}, {ItemIDs::TripleWord, 6}, {ItemIDs::Hammer, 1}}));

  s.Code().fanCount->SetText("4");
  s.Tap("Pages/PageITEMS/SaveButton");
  const ItemDict items = PlayerData::GetDictByName("Items", "");
  // Returns -1 for an item without an entry, so that a stored count of 0 can be told from none.
  auto count = [&](ItemIDs id) {
    for (const auto& [item, n] : items)
      if (item == id) return n;
    return -1;
  };
  EXPECT_EQ(count(ItemIDs::Fan), 4);
  EXPECT_EQ(count(ItemIDs::Hammer), 1);
  EXPECT_EQ(count(ItemIDs::LookAhead), 2);
  EXPECT_EQ(count(ItemIDs::TripleWord), 6);
  // Undo was neither seeded nor typed in, so the save itself must have added its entry with 0.
  EXPECT_EQ(count(ItemIDs::Undo), 0);

  // The offer date: the placeholder when none is stored, kept as typed.
  s.Page("PLAYER");
  EXPECT_EQ(s.Code().powerupOfferViewedDate->text(), TestingCode::kOfferDateAbsent);
  s.Tap("Pages/PagePLAYER/SaveOfferDateButton");
  // Nothing was typed, so saving stores the placeholder text itself. The empty default shows that
  // the key was written.
  EXPECT_EQ(Prefs::GetString("DatePowerupOfferSeen", ""), TestingCode::kOfferDateAbsent);
}

TEST(TestScene, TheEventEditorsShowPlaceholdersWithoutAnEventAndRefuseBadNumbers) {
  Testing s;
  ASSERT_TRUE(s.opened);
  s.Page("EVENT");
  EXPECT_EQ(s.Code().eventId->text(), "-1");
  EXPECT_EQ(s.Code().eventName->text(), "No active event");
  EXPECT_EQ(s.Code().endDate->text(), "04/09/1979");
  // Only this part of the address is checked, so the host in front of it may differ.
  EXPECT_NE(s.Code().headerUrl->text().find("/vorna3_liveop/wordcollection/FILLIN.png"), std::string::npos);
  // Not a number, so submitting has to end in the "Failed" popup. It is answered before the test
  // moves to the next page.
  s.Code().wordCount->SetText("many");
  s.Tap("Pages/PageEVENT/SubmitButton");
  EXPECT_EQ(s.PopupTitle(), "Failed");
  s.Answer("OK");
  s.Page("PROGRESS");
  EXPECT_EQ(s.Code().status->text(), "No event active");
  // Nothing is edited on this page first: submitting it just as it opens without an event must be
  // refused.
  s.Tap("Pages/PagePROGRESS/SubmitButton");
  EXPECT_EQ(s.PopupTitle(), "Failed");
}

}  // namespace
}  // namespace game
