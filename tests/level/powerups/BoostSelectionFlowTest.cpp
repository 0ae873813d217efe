// The boosts on the game scene's play dialog, chosen by taps before the level: paid with an
// owned one or with coins set aside at once, the store when the coins fall short, the slots
// locked below their levels and each boost's one-time introduction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/BoostHelper.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/store/StoreManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "level/powerups/BoostBtn.h"
#include "level/powerups/HelpingHandBoost.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// What the player owns before the level: coins and the three boosts, on an install that has had
// its starting gifts.
void Stock(int coins, int score, int revaved, int shield) {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  // The power-up offer of the level's start was seen today: it does not come up again.
  platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  platform::Prefs::SetInt("NumCoins", coins);
  platform::Prefs::SetString("Items", "1=" + std::to_string(score) + ";2=" + std::to_string(revaved) +
                                          ";3=" + std::to_string(shield));
}

struct Dialog {
  GameSceneFixture& scene;

  static std::string Path(const std::string& tile) { return "PlayLevelDialog/Body/Boosts/" + tile; }
  // The play dialog opens, as it does for the next level or another try.
  void Open() {
    scene.gm().DisplayPlayDialog();
    scene.app.RunFrames(3);
  }
  // What a tile shows the player: "locked LEVEL 9", "chosen", "owned 2", "price 50" or "free".
  std::string Shows(const std::string& tile) const {
    const std::string locked = "Locked" + tile;
    if (scene.Visible(Path(locked))) return "locked " + scene.Read(Path(locked + "/Level"));
    if (!scene.Visible(Path(tile))) return "hidden";
    const auto* check = scene.Find(Path(tile + "/Check"))->GetComponent<engine::Image>();
    std::string shown;
    if (check->color().a > 0.f) shown += "chosen";
    if (scene.Visible(Path(tile + "/Count"))) shown += "owned " + scene.Read(Path(tile + "/Count/Text"));
    if (scene.Visible(Path(tile + "/Cost"))) shown += "price " + scene.Read(Path(tile + "/Cost/Value"));
    if (scene.Visible(Path(tile + "/Free"))) shown += "free";
    return shown;
  }
  void Tap(const std::string& tile) {
    scene.TapButton(Path(tile));
    scene.app.RunFrames(2);
  }
  std::string Coins() const { return scene.Read("PowerupBar/CoinCount/Value"); }
  // PLAY: the level starts afresh in a new scene.
  bool Play() {
    const engine::ObjectId before = scene.gm().id();
    scene.TapButton("PlayLevelDialog/Body/PlayButton");
    return scene.app.RunUntil([&] { return !(scene.gm().id() == before) && scene.Ready(); }, 6.f);
  }
  static int Owned(ItemIDs id) { return PlayerManager::instance->GetItemCount(id); }
};

TEST(BoostSelectionFlow, ABoostBoughtWithCoinsSetsThemAsideAtOnceAndTheLevelPaysWithThem) {
  GameSceneFixture scene;
  Stock(200, 0, 0, 0);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
  EXPECT_EQ(d.Shows("HelpingHandBoost"), "price 60");
  EXPECT_EQ(d.Shows("ShieldBoost"), "price 40");
  EXPECT_EQ(d.Coins(), "200");
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body/RevavedInfoButton"));  // before the bonus's level
  d.Tap("ScoreBoost");
  EXPECT_EQ(d.Shows("ScoreBoost"), "chosen");
  EXPECT_EQ(d.Coins(), "150");
  // Taken back: the coins come back with it.
  d.Tap("ScoreBoost");
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
  EXPECT_EQ(d.Coins(), "200");
  d.Tap("ScoreBoost");
  d.Tap("ShieldBoost");
  EXPECT_EQ(d.Coins(), "110");
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 200);  // set aside, not spent yet

  ASSERT_TRUE(d.Play());
  EXPECT_EQ(d.Coins(), "110");
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 110);
  EXPECT_EQ(PlayerManager::instance->BoostCoinsSelected(), 0);
  EXPECT_TRUE(scene.gm().GetScoreBonusStatus());
  EXPECT_TRUE(scene.gm().zodezazShieldActive);
  EXPECT_EQ(scene.gm().levelResults->firstClassEnabled, "1");
  EXPECT_EQ(scene.gm().levelResults->zodezazShieldEnabled, "1");
  EXPECT_EQ(Dialog::Owned(ItemIDs::FirstClass), 0);
  // The choices were this level's: the next dialog offers them again at their price.
  d.Open();
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
  EXPECT_EQ(d.Shows("ShieldBoost"), "price 40");
}

TEST(BoostSelectionFlow, AnOwnedBoostMovesNoCoinsAndTheLevelTakesOne) {
  GameSceneFixture scene;
  Stock(200, 0, 2, 150);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  EXPECT_EQ(d.Shows("HelpingHandBoost"), "owned 2");
  EXPECT_EQ(d.Shows("ShieldBoost"), "owned 99+");
  d.Tap("HelpingHandBoost");
  EXPECT_EQ(d.Shows("HelpingHandBoost"), "chosen");
  EXPECT_EQ(d.Coins(), "200");
  ASSERT_TRUE(d.Play());
  EXPECT_EQ(Dialog::Owned(ItemIDs::Revaved), 1);
  EXPECT_NE(scene.gm().GetHelpingHandBoost(), nullptr);
  EXPECT_FALSE(scene.gm().zodezazShieldActive);
  EXPECT_EQ(Dialog::Owned(ItemIDs::ZodezazShield), 150);
  EXPECT_EQ(d.Coins(), "200");
}

TEST(BoostSelectionFlow, TooFewCoinsOpenTheStoreAndTheChoiceWaitsForThePlayersReturn) {
  GameSceneFixture scene;
  Stock(45, 0, 0, 0);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  d.Tap("ShieldBoost");
  EXPECT_EQ(d.Coins(), "5");
  // The 5 left do not buy Vozer Odizu: the store opens, and nothing is chosen or set aside.
  d.Tap("ScoreBoost");
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetSceneByName("Store") != nullptr; }, 2.f));
  EXPECT_EQ(StoreManager::Get().entryPoint,
            StoreManager::EntryPoint::boostSelect_selectBoostWithoutEnoughCoins);
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
  EXPECT_EQ(d.Coins(), "5");
  EXPECT_FALSE(BoostHelper::boostList[ItemIDs::FirstClass]);
  // Coins bought in the store; BACK gives the dialog back with them.
  PlayerManager::instance->AdjustCoins(100, "store", "");
  engine::GameObject* store = engine::SceneManager::GetSceneByName("Store")->Find("StoreCanvas");
  ASSERT_NE(store, nullptr);
  scene.app.Tap(store->transform().Find("StoreDialog/Body/CloseButton")->gameObject());
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetSceneByName("Store") == nullptr; }, 2.f));
  EXPECT_EQ(d.Coins(), "105");
  EXPECT_EQ(d.Shows("ShieldBoost"), "chosen");
  d.Tap("ScoreBoost");
  EXPECT_EQ(d.Shows("ScoreBoost"), "chosen");
  EXPECT_EQ(d.Coins(), "55");
}

TEST(BoostSelectionFlow, TakingBackABoostBoughtWithCoinsGivesThemBackEvenOnceOneIsOwned) {
  GameSceneFixture scene;
  Stock(200, 0, 0, 0);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  d.Tap("ScoreBoost");
  ASSERT_EQ(d.Coins(), "150");
  // One arrives meanwhile (a store bundle): the coins set aside are still the choice's.
  PlayerManager::instance->AdjustItems(ItemIDs::FirstClass, 1, "store", "");
  d.Tap("ScoreBoost");
  EXPECT_EQ(d.Coins(), "200");
  EXPECT_EQ(PlayerManager::instance->GetCoins(), 200);
  EXPECT_EQ(d.Shows("ScoreBoost"), "owned 1");
  // Chosen again it is the owned one: nothing is set aside.
  d.Tap("ScoreBoost");
  EXPECT_EQ(d.Coins(), "200");
  ASSERT_TRUE(d.Play());
  EXPECT_EQ(Dialog::Owned(ItemIDs::FirstClass), 0);
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 200);
}

TEST(BoostSelectionFlow, ABoostWhoseCoinsAreGoneByTheStartIsNotGivenFree) {
  GameSceneFixture scene;
  Stock(45, 0, 0, 0);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  d.Tap("ShieldBoost");
  ASSERT_EQ(d.Coins(), "5");
  // Another device's progress arrives with fewer coins before PLAY.
  LevelServices::Player().SetNumCoins(10);
  ASSERT_TRUE(d.Play());
  EXPECT_FALSE(scene.gm().zodezazShieldActive);
  EXPECT_EQ(scene.gm().levelResults->zodezazShieldEnabled, "0");
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 10);
  EXPECT_EQ(d.Coins(), "10");
  EXPECT_TRUE(scene.app.HasLog("could not be paid"));
}

TEST(BoostSelectionFlow, TheRevavedIsPaidOrNotStartedOnTutorialLevelsAsOnOthers) {
  const struct {
    int level;
    bool tutorials;    // the level plays its tutorial
    int coinsAtStart;  // another device's balance arrives before PLAY; 0: none
    bool started;
  } cases[] = {{24, false, 10, false}, {19, true, 10, false}, {19, true, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.coinsAtStart ? ", coins gone" : ""));
    GameSceneFixture scene(c.tutorials);
    Stock(200, 0, 0, 0);
    ASSERT_TRUE(scene.Play(24));
    Dialog d{scene};
    d.Open();
    d.Tap("HelpingHandBoost");
    ASSERT_EQ(d.Shows("HelpingHandBoost"), "chosen");
    ASSERT_EQ(d.Coins(), "140");
    if (c.coinsAtStart) LevelServices::Player().SetNumCoins(c.coinsAtStart);
    platform::Prefs::SetInt("CurrentLevel", c.level);  // the dialog's PLAY starts this level
    const engine::ObjectId before = scene.gm().id();
    scene.TapButton("PlayLevelDialog/Body/PlayButton");
    ASSERT_TRUE(scene.app.RunUntil(
        [&] {
          return !(scene.gm().id() == before) && GameManager::levelResults && scene.gm().gameRows.size();
        },
        6.f));
    scene.app.RunFor(3.f);
    EXPECT_EQ(scene.gm().GetHelpingHandBoost() != nullptr, c.started);
    EXPECT_EQ(GameManager::levelAnalyticData->revavedUsed, c.started ? "true" : "false");
    EXPECT_EQ(scene.Visible("Background/RevavedPanel"), c.started);
    EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), c.started ? 140 : c.coinsAtStart);
    EXPECT_EQ(PlayerManager::instance->BoostCoinsSelected(), 0);
    EXPECT_FALSE(BoostHelper::boostList[ItemIDs::Revaved]);
  }
}

// The play dialog's way home leaves no boost chosen and no coins set aside: the next level,
// started from the home, neither has the boost nor takes its coins.
TEST(BoostSelectionFlow, ABoostChosenOnThePlayDialogIsDroppedWhenThePlayerGoesHome) {
  GameSceneFixture scene;
  Stock(200, 0, 0, 0);
  ASSERT_TRUE(scene.Play(24));
  Dialog d{scene};
  d.Open();
  d.Tap("ScoreBoost");
  d.Tap("ShieldBoost");
  ASSERT_EQ(d.Coins(), "110");
  ASSERT_TRUE(scene.TapNamed("ExitButton"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 2.f));
  EXPECT_EQ(PlayerManager::instance->GetCoins(), 200);
  EXPECT_EQ(PlayerManager::instance->BoostCoinsSelected(), 0);
  // The home's PLAY loads the level.
  ASSERT_TRUE(scene.Play(24));
  EXPECT_EQ(d.Coins(), "200");
  EXPECT_FALSE(scene.gm().GetScoreBonusStatus());
  EXPECT_FALSE(scene.gm().zodezazShieldActive);
  EXPECT_EQ(GameManager::levelAnalyticData->firstClassUsed, "false");
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 200);
  d.Open();
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
  EXPECT_EQ(d.Shows("ShieldBoost"), "price 40");
}

struct LevelCase {
  int level;
  std::vector<std::string> shows;  // Vozer Odizu, Revaved, Shield
  const char* overlay;             // the introduction on the first showing, if any
  const char* tile;                // the tile it chooses
  ItemIDs item;
};

TEST(BoostSelectionFlow, EachSlotIsLockedBelowItsLevelAndIntroducedOnceAtIt) {
  const std::vector<LevelCase> cases = {
      // Level 8 starts without its dialog; the dialog before it (level 5 on) has every slot locked.
      {5, {"locked LEVEL 9", "locked LEVEL 18", "locked LEVEL 23"}, nullptr, nullptr, ItemIDs::Coins},
      {9, {"", "locked LEVEL 18", "locked LEVEL 23"}, "scoreBoostTut", "ScoreBoost", ItemIDs::FirstClass},
      {17, {"price 50", "locked LEVEL 18", "locked LEVEL 23"}, nullptr, nullptr, ItemIDs::Coins},
      {18, {"price 50", "", "locked LEVEL 23"}, "tipBoostTut", "HelpingHandBoost", ItemIDs::Revaved},
      {22, {"price 50", "price 60", "locked LEVEL 23"}, nullptr, nullptr, ItemIDs::Coins},
      {23, {"price 50", "price 60", ""}, "shieldBoostTut", "ShieldBoost", ItemIDs::ZodezazShield},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameSceneFixture scene;
    Stock(200, 0, 0, 0);
    ASSERT_TRUE(scene.Play(c.level));
    Dialog d{scene};
    d.Open();
    const std::string tiles[] = {"ScoreBoost", "HelpingHandBoost", "ShieldBoost"};
    for (int i = 0; i < 3; ++i) {
      if (c.shows[i].empty()) continue;
      EXPECT_EQ(d.Shows(tiles[i]), c.shows[i]) << tiles[i];
    }
    const std::string overlay = c.overlay ? std::string("PlayLevelDialog/Body/") + c.overlay : "";
    if (!c.overlay) {
      for (const char* o : {"scoreBoostTut", "tipBoostTut", "shieldBoostTut", "revavedBonusTut"})
        EXPECT_FALSE(scene.Visible(std::string("PlayLevelDialog/Body/") + o)) << o;
      continue;
    }
    ASSERT_TRUE(scene.Visible(overlay));
    // Its button gives one and chooses it: no coins move, and it stays chosen.
    scene.TapButton(overlay + "/Button");
    scene.app.RunFrames(2);
    EXPECT_FALSE(scene.Visible(overlay));
    EXPECT_EQ(Dialog::Owned(c.item), 1);
    EXPECT_EQ(d.Shows(c.tile), "chosen");
    EXPECT_EQ(d.Coins(), "200");
    d.Tap(c.tile);
    EXPECT_EQ(d.Shows(c.tile), "chosen");
    // The level uses it; the next dialog at this level has no introduction and an open slot.
    ASSERT_TRUE(d.Play());
    EXPECT_EQ(Dialog::Owned(c.item), 0);
    EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 200);
    if (c.level != 23) {  // the shield is introduced at each try of level 23 until it is won
      d.Open();
      EXPECT_FALSE(scene.Visible(overlay));
      EXPECT_EQ(d.Shows(c.tile), "price " + std::string(c.item == ItemIDs::FirstClass ? "50" : "60"));
    }
  }
}

TEST(BoostSelectionFlow, TheBonusIntroductionOpensTheBonusHelpOnceFromItsLevel) {
  GameSceneFixture scene;
  Stock(200, 0, 0, 0);
  ASSERT_TRUE(scene.Play(33));
  Dialog d{scene};
  d.Open();
  ASSERT_TRUE(scene.Visible("PlayLevelDialog/Body/revavedBonusTut"));
  EXPECT_TRUE(scene.Visible("PlayLevelDialog/Body/RevavedInfoButton"));
  scene.TapButton("PlayLevelDialog/Body/revavedBonusTut/Button");
  scene.app.RunFrames(2);
  // SHOW ME: the help takes the dialog's place until GOT IT.
  EXPECT_EQ(scene.Read("PlayLevelDialog/RevavedHelp/Title"), "REVAVED BONUS");
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body"));
  scene.TapButton("PlayLevelDialog/RevavedHelp/GotItButton");
  scene.app.RunFrames(3);
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/RevavedHelp"));
  EXPECT_TRUE(scene.Visible("PlayLevelDialog/Body/PlayButton"));
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body/revavedBonusTut"));
  // Its info button opens it again whenever the player likes; the introduction stays seen.
  scene.TapButton("PlayLevelDialog/Body/RevavedInfoButton");
  EXPECT_TRUE(scene.Visible("PlayLevelDialog/RevavedHelp"));
  scene.TapButton("PlayLevelDialog/RevavedHelp/GotItButton");
  ASSERT_TRUE(d.Play());
  d.Open();
  EXPECT_FALSE(scene.Visible("PlayLevelDialog/Body/revavedBonusTut"));
  EXPECT_EQ(d.Shows("ScoreBoost"), "price 50");
}

}  // namespace
}  // namespace game
