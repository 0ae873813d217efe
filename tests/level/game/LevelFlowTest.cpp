#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/ads/AdManager.h"
#include "app/economy/PlayerManager.h"
#include "board/turn/ScoreManager.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/Json.h"
#include "level/dialogs/DialogBox.h"
#include "level/dialogs/OutOfCardsDialogV2.h"
#include "platform/ads/RewardedAds.h"
#include "platform/http/ServiceConfig.h"
#include "server/ContentServer.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RemoteValues.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;
using testing_support::LoggedEvent;

// The sixteen parameters of "levelEnd", in the order the game sends them.
const std::vector<std::string> kLevelEndParameters = {"levelNumber",
                                                      "levelID",
                                                      "deckSize",
                                                      "boosts_on",
                                                      "powerUp_usedCounts",
                                                      "continue_usedCount",
                                                      "score",
                                                      "cardsRemaining_count",
                                                      "levelEndResult",
                                                      "levelFails_count",
                                                      "playLength_seconds",
                                                      "levelResults",
                                                      "revavedBonusLevel",
                                                      "revavedBonusLastFailLevel",
                                                      "wordCount",
                                                      "liveop_id"};

// A player on level 2 (ten cards, two rows of three) with coins, five hearts and a live event.
struct LevelTwo {
  explicit LevelTwo(int coins = 500) {
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetInt("NumCoins", coins);
    // A live event the player joined earlier, its manager living from boot as the home made it.
    EventManager* events = EventManager::Create();
    LiveEventData event;
    event.op_id = 7;
    event.word_count = 50;
    event.coin_reward = 100;
    event.length_hours = 48;
    events->liveEventData = event;
    events->EnrollPlayer();
  }
  GameSceneFixture scene;
};

// Skips every card; true once the out-of-cards dialog shows.
bool RunOutOfCards(GameSceneFixture& scene) {
  for (int card = 0; card < 250 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  // The last card's skip, then a second under the board cover.
  scene.TapButton("DeckBar/SkipButton");
  return scene.app.RunUntil([&] { return scene.FindActive("OutOfCardsDialog") != nullptr; }, 8.f);
}

// An object shown inside a shown one: "OutOfCardsDialog/Title".
engine::GameObject* Shown(GameSceneFixture& scene, const std::string& path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return scene.FindActive(path);
  engine::GameObject* root = scene.FindActive(path.substr(0, slash));
  return root ? GameSceneFixture::FindIn(root, path.substr(slash + 1)) : nullptr;
}

std::string Text(GameSceneFixture& scene, const std::string& path) {
  engine::GameObject* object = Shown(scene, path);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string("(not shown)");
}

// The label of a shown object's child ("Price" of a button).
std::string ChildText(GameSceneFixture& scene, const std::string& name, const std::string& child) {
  engine::GameObject* object = Shown(scene, name);
  engine::Transform* t = object ? object->transform().Find(child) : nullptr;
  const engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string("(not shown)");
}

// The store opened over the level (a placeholder for now): true once it showed and its BACK
// button closed it again.
bool CloseStore(GameSceneFixture& scene) {
  engine::Scene* store = engine::SceneManager::GetSceneByName("Store");
  engine::GameObject* canvas = store ? store->Find("StoreCanvas") : nullptr;
  engine::Transform* back = canvas ? canvas->transform().Find("StoreDialog/Body/CloseButton") : nullptr;
  if (!back || !back->gameObject()->activeInHierarchy()) return false;
  scene.app.Tap(back->gameObject());
  return scene.app.RunUntil([] { return engine::SceneManager::GetSceneByName("Store") == nullptr; }, 1.f);
}

std::string Coins(GameSceneFixture& scene) { return scene.Read("PowerupBar/CoinCount/Value"); }

std::vector<const LoggedEvent*> All(GameSceneFixture& scene, const std::string& name) {
  std::vector<const LoggedEvent*> found;
  for (const LoggedEvent& e : scene.Sent()) {
    if (e.name == name) found.push_back(&e);
  }
  return found;
}

// One attempt's analytics: "levelStart" first, then exactly one "levelEnd" with all sixteen
// parameters; returns that end's parameters.
std::map<std::string, std::string> OneLevelEnd(GameSceneFixture& scene) {
  const std::vector<LoggedEvent>& sent = scene.Sent();
  int starts = 0, ends = 0;
  std::map<std::string, std::string> end;
  for (const LoggedEvent& e : sent) {
    if (e.name == "levelStart") {
      EXPECT_EQ(ends, 0) << "a levelStart after the levelEnd";
      ++starts;
    }
    if (e.name == "levelEnd") {
      ++ends;
      end = e.parameters;
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  for (const std::string& name : kLevelEndParameters) EXPECT_TRUE(end.count(name)) << "no " << name;
  EXPECT_EQ(end.size(), kLevelEndParameters.size() + 1);  // and the inventory
  return end;
}

TEST(LevelFlow, ALevelLostToAnEmptyDeckOffersContinuesAndAGiveUpCostsOneHeartOnTheWayHome) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  platform::Prefs::SetInt("revavedBonusLevel", 2);
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_TRUE(scene.app.HasLog("out of cards"));
  // The rewarded layout: coins or a video, and give up.
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Title"), "NICE TRY!");
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Subtitle"), "You're out of cards! Keep your trip going?");
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Cards"), "+5");
  EXPECT_EQ(ChildText(scene, "PlayOnCoinsButton", "Price"), "90");
  EXPECT_NE(scene.FindActive("WatchAdButton"), nullptr);
  EXPECT_EQ(scene.FindActive("WatchAnotherAdButton"), nullptr);
  EXPECT_EQ(platform::Prefs::GetInt("LossesInARow", -1), 0);
  EXPECT_EQ(platform::Prefs::GetInt("ContinueCardCount", -1), 5);
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);

  // With the Revaved bonus at stake the first give up only warns.
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  scene.app.RunFor(0.5f);
  EXPECT_NE(scene.FindActive("RevavedWarning"), nullptr);
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 5), 5);

  // The second gives up: a double tap still costs one heart and reports once.
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  scene.TapNamed("QuitButton");
  scene.app.RunFrames(5);
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 0), 4);
  EXPECT_EQ(platform::Prefs::GetInt("revavedBonusLevel", -1), 0);
  EXPECT_EQ(scene.FindActive("OutOfCardsDialog"), nullptr);
  const std::map<std::string, std::string> end = OneLevelEnd(scene);
  EXPECT_EQ(end.at("levelEndResult"), "loss");
  EXPECT_EQ(end.at("levelNumber"), "2");
  EXPECT_EQ(end.at("continue_usedCount"), "0");
  EXPECT_EQ(end.at("cardsRemaining_count"), "0");
  EXPECT_EQ(end.at("levelFails_count"), "1");
  EXPECT_EQ(end.at("liveop_id"), "7");
  EXPECT_EQ(end.at("boosts_on"), "false,false,false");
  EXPECT_EQ(end.at("powerUp_usedCounts"), "0,0,0,0");
  EXPECT_EQ(All(scene, "continueViaRV_offered").size(), 0u);

  // The play dialog offers the same level again, and its close button leads home.
  ASSERT_NE(scene.FindActive("PlayLevelDialog"), nullptr);
  EXPECT_EQ(Text(scene, "PlayLevelDialog/Title"), "Level 2");
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/PlayButton/Text"), "TRY AGAIN");
  EXPECT_NE(scene.FindActive("LevelFailedPart"), nullptr);
  EXPECT_EQ(scene.FindActive("PlayLevelPart"), nullptr);
  ASSERT_TRUE(scene.TapNamed("ExitButton"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 1.f));
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 0), 4);
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);
}

TEST(LevelFlow, AContinueForCoinsIsPaidOnceDealsTheTableCardsAndDoublesThePrice) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_EQ(Coins(scene), "500");
  // A double tap pays one continue.
  ASSERT_TRUE(scene.TapNamed("PlayOnCoinsButton"));
  scene.TapNamed("PlayOnCoinsButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FindActive("OutOfCardsDialog"), nullptr);
  EXPECT_EQ(Coins(scene), "410");
  EXPECT_EQ(scene.DeckCount(), "4");  // five dealt, one face up
  EXPECT_NE(scene.FaceUp(), "");
  const std::vector<const LoggedEvent*> used = All(scene, "continue_used");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->parameters.at("levelNumber"), "2");
  EXPECT_EQ(used[0]->parameters.at("coinCost"), "90");
  EXPECT_EQ(used[0]->parameters.at("continue_card_count"), "5");
  const std::vector<const LoggedEvent*> offered = All(scene, "continueViaRV_offered");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]->parameters.at("videosWatchedCount"), "0");
  EXPECT_EQ(GameManager::levelAnalyticData->continueUsed, 1);

  // The second time out the video offer is over: the plain layout at twice the price.
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_EQ(platform::Prefs::GetInt("LossesInARow", -1), 1);
  EXPECT_EQ(scene.FindActive("WatchAdButton"), nullptr);
  EXPECT_EQ(ChildText(scene, "OriginalPlayOnButton", "Price"), "180");
  ASSERT_TRUE(scene.TapNamed("OriginalPlayOnButton"));
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(Coins(scene), "230");
  EXPECT_EQ(All(scene, "continue_used").size(), 2u);
  EXPECT_EQ(All(scene, "continueViaRV_offered").size(), 1u);

  // The third time: 360 coins for a player holding 230 opens the store, spends nothing and
  // leaves the offer; giving up then ends the attempt with its two continues.
  ASSERT_TRUE(RunOutOfCards(scene));
  ASSERT_TRUE(scene.TapNamed("OriginalPlayOnButton"));
  scene.app.RunFrames(3);
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: continue_playOnWithoutEnoughCoins"));
  ASSERT_TRUE(CloseStore(scene));
  EXPECT_EQ(Coins(scene), "230");
  EXPECT_NE(scene.FindActive("OutOfCardsDialog"), nullptr);
  ASSERT_TRUE(scene.TapNamed("OriginalQuitButton"));
  scene.app.RunFrames(3);
  const std::map<std::string, std::string> end = OneLevelEnd(scene);
  EXPECT_EQ(end.at("levelEndResult"), "loss");
  EXPECT_EQ(end.at("continue_usedCount"), "2");
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 0), 4);
}

TEST(LevelFlow, AContinueByRewardedVideoDealsItsCardsAndTheRestWhenNoFurtherVideoIsIn) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(RunOutOfCards(scene));
  ASSERT_TRUE(
      scene.app.RunUntil([] { return AdManager::i && AdManager::i->IsAdReady(AdId::RV, false); }, 3.f));
  // A double tap shows one video, and the second tap does not end the offer under it.
  ASSERT_TRUE(scene.TapNamed("WatchAdButton"));
  scene.TapNamed("WatchAdButton");
  ASSERT_TRUE(scene.app.RunUntil([] { return platform::RewardedAds::IsShowing(); }, 2.f));
  ASSERT_TRUE(scene.app.RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 6.f));
  scene.app.RunFrames(2);
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Title"), "ADD CARDS");
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Cards"), "+2");
  EXPECT_EQ(GameManager::instance->GetGameDeck()->GetDeckSizeRemaining(), 2);
  EXPECT_EQ(platform::Prefs::GetInt("RVAdsSeen", 0), 1);
  // The next video is still loading as the first ends: the offer is over, and the other
  // button hands out the rest of the five cards; play goes on with them.
  ASSERT_TRUE(scene.TapNamed("WatchAnotherAdButton"));
  scene.TapNamed("WatchAnotherAdButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_FALSE(platform::RewardedAds::IsShowing());
  EXPECT_EQ(scene.FindActive("OutOfCardsDialog"), nullptr);
  EXPECT_EQ(scene.DeckCount(), "4");  // five in all, one face up
  EXPECT_EQ(Coins(scene), "500");
  const std::vector<const LoggedEvent*> missing = All(scene, "continueViaRV_adNotAvailable");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0]->parameters.at("videoNumber"), "2");
  const std::vector<const LoggedEvent*> offered = All(scene, "continueViaRV_offered");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0]->parameters.at("videosWatchedCount"), "1");
  // The video continue doubled the coin price too.
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_EQ(ChildText(scene, "OriginalPlayOnButton", "Price"), "180");
}

TEST(LevelFlow, AVideoThatFailsOrIsStoppedGivesNothingAndLeavesThePlayerAtTheOffer) {
  struct Case {
    platform::SimulatedOutcome outcome;
    // A stopped video is answered after a short grace, by when the next one is in; a failed
    // display is answered at once, before it.
    bool videoStillOffered;
  };
  for (const Case c : {Case{platform::SimulatedOutcome::PlayerStopped, true},
                       Case{platform::SimulatedOutcome::Failure, false}}) {
    SCOPED_TRACE(platform::ToString(c.outcome));
    LevelTwo player;
    GameSceneFixture& scene = player.scene;
    ASSERT_TRUE(scene.Play(2));
    // Too few coins first: the store, and the video stays on offer.
    platform::Prefs::SetInt("NumCoins", 20);
    ASSERT_TRUE(RunOutOfCards(scene));
    ASSERT_TRUE(scene.TapNamed("PlayOnCoinsButton"));
    scene.app.RunFrames(3);
    ASSERT_TRUE(CloseStore(scene));
    EXPECT_NE(scene.FindActive("WatchAdButton"), nullptr);
    ASSERT_TRUE(
        scene.app.RunUntil([] { return AdManager::i && AdManager::i->IsAdReady(AdId::RV, false); }, 3.f));
    platform::SimulatedAdsSettings ads = platform::RewardedAds::Simulation();
    ads.outcome = c.outcome;
    platform::RewardedAds::SetSimulation(ads);
    ASSERT_TRUE(scene.TapNamed("WatchAdButton"));
    scene.app.RunFor(4.f);
    ASSERT_FALSE(platform::RewardedAds::IsShowing());
    // Nothing dealt, and the player is still at the out-of-cards offer.
    EXPECT_EQ(Text(scene, "OutOfCardsDialog/Title"), "NICE TRY!");
    EXPECT_EQ(GameManager::instance->GetGameDeck()->GetDeckSizeRemaining(), 0);
    if (c.videoStillOffered) {
      EXPECT_EQ(All(scene, "continueViaRV_offered").size(), 0u);
      // A video watched to its end then gives its cards.
      ads.outcome = platform::SimulatedOutcome::Success;
      platform::RewardedAds::SetSimulation(ads);
      ASSERT_TRUE(scene.TapNamed("WatchAdButton"));
      ASSERT_TRUE(scene.app.RunUntil([] { return platform::RewardedAds::IsShowing(); }, 2.f));
      ASSERT_TRUE(scene.app.RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 6.f));
      scene.app.RunFrames(2);
      EXPECT_EQ(Text(scene, "OutOfCardsDialog/Cards"), "+2");
      EXPECT_EQ(GameManager::instance->GetGameDeck()->GetDeckSizeRemaining(), 2);
      continue;
    }
    // No other video yet: the plain offer, coins or give up; giving up costs the one heart.
    EXPECT_EQ(scene.FindActive("WatchAdButton"), nullptr);
    EXPECT_EQ(ChildText(scene, "OriginalPlayOnButton", "Price"), "90");
    const std::vector<const LoggedEvent*> offered = All(scene, "continueViaRV_offered");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]->parameters.at("videosWatchedCount"), "0");
    ASSERT_TRUE(scene.TapNamed("OriginalQuitButton"));
    scene.app.RunFrames(3);
    EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 0), 4);
    EXPECT_EQ(OneLevelEnd(scene).at("continue_usedCount"), "0");
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(LevelFlow, AWonLevelReportsOnceThroughTheClearedDialogAndNextOpensTheNextLevel) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  platform::Prefs::SetInt("FailCountNorm", 2);
  vtest::SetRemoteValue("rate_game_trigger_levels", "2,9");
  ASSERT_TRUE(scene.Play(2));
  for (int row = 0; row < 2; ++row) {
    for (int box = 0; box < 3; ++box) scene.TapBox(row, box);
  }
  ASSERT_TRUE(scene.gm().GetWonStatus());
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        return scene.FindActive("GoalsLevelClearedDialog") || scene.FindActive("NoGoalsLevelClearedDialog");
      },
      4.f));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.CountEvents("levelEnd") == 1; }, 1.f));
  const std::map<std::string, std::string> end = OneLevelEnd(scene);
  EXPECT_EQ(end.at("levelEndResult"), "win");
  EXPECT_EQ(end.at("levelFails_count"), "2");
  EXPECT_EQ(end.at("cardsRemaining_count"), "4");
  EXPECT_EQ(end.at("wordCount"), "2");
  EXPECT_EQ(platform::Prefs::GetInt("FailCountNorm", -1), 0);
  EXPECT_EQ(std::to_string(PlayerManager::instance->GetHighestScore()), end.at("score"));
  // The win asks for a rating on the levels listed, reading the level just won.
  EXPECT_TRUE(scene.app.HasLog("PromptForAppRating - currentLevel = 2, rate_game_trigger_levels = '2,9'"));
  EXPECT_TRUE(scene.app.HasLog("PromptForAppRating - Showing Prompt"));
  // Next twice: the play dialog of level 3 once, and no second report.
  ASSERT_TRUE(scene.TapNamed("NextButton"));
  scene.TapNamed("NextButton");
  ASSERT_NE(scene.FindActive("PlayLevelDialog"), nullptr);
  EXPECT_EQ(Text(scene, "PlayLevelDialog/Title"), "Level 3");
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/PlayButton/Text").rfind("PLAY", 0), 0u);
  ASSERT_TRUE(scene.TapNamed("PlayButton"));
  EXPECT_EQ(scene.WalkToNextLevel(), "ROOM\n3");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_EQ(scene.CountEvents("levelStart"), 2);
}

TEST(LevelFlow, QuittingFromTheSettingsDialogAbandonsTheLevelForOneHeart) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(scene.TapNamed("SettingsButton"));
  ASSERT_NE(scene.FindActive("ExitDialog"), nullptr);
  EXPECT_EQ(Text(scene, "ExitDialog/Title"), "SETTINGS");
  EXPECT_EQ(Text(scene, "ExitDialog/Message"), "If you quit now, you'll lose a life!");
  scene.app.RunFrames(2);
  EXPECT_EQ(Text(scene, "ExitDialog/Count"), "5");
  EXPECT_EQ(Text(scene, "ExitDialog/Timer"), "FULL");
  EXPECT_NE(Shown(scene, "ExitDialog/Mascot"), nullptr);
  // The sound switch, both ways.
  ASSERT_TRUE(scene.TapNamed("SoundButton"));
  EXPECT_EQ(ChildText(scene, "ExitDialog/SoundButton", "Text"), "SOUND: OFF");
  EXPECT_EQ(platform::Prefs::GetInt("Sound", 1), 0);
  ASSERT_TRUE(scene.TapNamed("SoundButton"));
  EXPECT_EQ(ChildText(scene, "ExitDialog/SoundButton", "Text"), "SOUND: ON");
  // Keep playing: the board takes the next card.
  ASSERT_TRUE(scene.TapNamed("ResumeButton"));
  EXPECT_EQ(scene.FindActive("ExitDialog"), nullptr);
  const std::string card = scene.FaceUp();
  scene.TapBox(0, 0);
  EXPECT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), card);

  ASSERT_TRUE(scene.TapNamed("SettingsButton"));
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 1.f));
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 0), 4);
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  const std::map<std::string, std::string> end = OneLevelEnd(scene);
  EXPECT_EQ(end.at("levelEndResult"), "abandon");
  EXPECT_EQ(end.at("levelFails_count"), "1");
  EXPECT_EQ(end.at("cardsRemaining_count"), "9");
}

TEST(LevelFlow, PlayWithoutAHeartOffersFiveLivesForCoinsBeforeTheLevelStarts) {
  LevelTwo player(100);
  GameSceneFixture& scene = player.scene;
  platform::Prefs::SetInt("NumHearts", 1);
  ASSERT_TRUE(scene.Play(2));
  const engine::ObjectId firstManager = scene.gm().id();
  ASSERT_TRUE(RunOutOfCards(scene));
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", -1), 0);
  ASSERT_TRUE(scene.TapNamed("PlayButton"));
  scene.app.RunFrames(2);
  ASSERT_NE(scene.FindActive("HeartDialog"), nullptr);
  EXPECT_EQ(Text(scene, "HeartDialog/Title"), "OUT OF LIVES");
  EXPECT_EQ(ChildText(scene, "HeartDialog/RefillButton", "Price"), "120");
  EXPECT_EQ(
      Text(scene, "HeartDialog/Message").rfind("Your trip doesn't have to end here.\nYou can wait for ", 0),
      0u);
  ASSERT_TRUE(scene.TapNamed("NoThanksButton"));
  EXPECT_EQ(scene.FindActive("HeartDialog"), nullptr);

  // 100 coins buy no refill: the store, nothing spent.
  ASSERT_TRUE(scene.TapNamed("PlayButton"));
  ASSERT_TRUE(scene.TapNamed("RefillButton"));
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: outOfLives_coinCounter"));
  scene.app.RunFrames(3);
  ASSERT_TRUE(CloseStore(scene));
  EXPECT_EQ(Coins(scene), "100");
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", -1), 0);
  EXPECT_TRUE(scene.gm().id() == firstManager);
  // Exactly the price: five lives, nothing left over, and PLAY starts the level.
  platform::Prefs::SetInt("NumCoins", 120);
  ASSERT_TRUE(scene.TapNamed("RefillButton"));
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", -1), 5);
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", -1), 0);
  EXPECT_EQ(scene.FindActive("HeartDialog"), nullptr);
  ASSERT_TRUE(scene.TapNamed("PlayButton"));
  EXPECT_EQ(scene.WalkToNextLevel(), "ROOM\n2");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_FALSE(scene.gm().id() == firstManager);
}

TEST(LevelFlow, LevelEightsPlayDialogStartsTheLevelOnlyForAPlayerWithAHeart) {
  // {hearts, the scene loads afresh at once}
  for (const auto& [hearts, reloads] : std::vector<std::pair<int, bool>>{{3, true}, {0, false}}) {
    SCOPED_TRACE(hearts);
    LevelTwo player;
    GameSceneFixture& scene = player.scene;
    ASSERT_TRUE(scene.Play(8));
    const engine::ObjectId manager = scene.gm().id();
    platform::Prefs::SetInt("NumHearts", hearts);
    scene.gm().DisplayPlayDialog();
    scene.app.RunFrames(3);
    EXPECT_EQ(scene.app.HasLog("RELOADING SCENE 3"), reloads);
    EXPECT_EQ(scene.FindActive("PlayLevelDialog") != nullptr, !reloads);
    EXPECT_EQ(scene.gm().id() == manager, !reloads);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

void TelemetryOn() {
  nlohmann::json config = platform::ServiceConfig::Get();
  config["features"]["levelTelemetry"] = 1;
  platform::ServiceConfig::Set(config);
}

std::vector<engine::Json> StoredTelemetry(const std::string& path) {
  std::vector<engine::Json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (std::optional<engine::Json> json = engine::ParseJson(line)) lines.push_back(*json);
  }
  return lines;
}

TEST(LevelFlow, TheLevelsTelemetryStoredByTheServerMatchesItsResults) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_FALSE(scene.app.StartServer().empty());
  TelemetryOn();
  ASSERT_TRUE(scene.Play(2));
  // A word on the first row, then every other card skipped, then give up.
  for (int box = 0; box < 3; ++box) scene.TapBox(0, box);
  const int score = ScoreManager::instance->GetLevelScore();
  ASSERT_GT(score, 0);
  ASSERT_TRUE(RunOutOfCards(scene));
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  const std::map<std::string, std::string> end = OneLevelEnd(scene);
  const std::string path = scene.app.contentServer()->TelemetryPath();
  ASSERT_TRUE(scene.app.RunUntilRealtime([&] { return !StoredTelemetry(path).empty(); }, 10.f));
  ASSERT_TRUE(scene.app.RunUntilRealtime([&] { return scene.app.HasLog("RETURN RESULT stored"); }, 10.f));
  const std::vector<engine::Json> stored = StoredTelemetry(path);
  ASSERT_EQ(stored.size(), 1u);
  const engine::Json& record = stored[0]["record"];
  EXPECT_EQ(record["levelNumber"], 2);
  EXPECT_EQ(record["levelEndResult"], end.at("levelEndResult"));
  EXPECT_EQ(std::to_string(record["score"].get<int>()), end.at("score"));
  EXPECT_EQ(std::to_string(record["cardsRemaining_count"].get<int>()), end.at("cardsRemaining_count"));
  EXPECT_FALSE(record["version_sortable"].get<std::string>().empty());
  // One turn per card: three placements, the third scoring the word, then the skips.
  const engine::Json& turns = record["turnData"];
  ASSERT_EQ(turns.size(), 10u);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    EXPECT_EQ(turns[i]["turnNumber"], static_cast<int>(i) + 1);
    EXPECT_EQ(turns[i]["amountScored"], i == 2 ? score : 0) << i;
  }
}

TEST(LevelFlow, ATelemetrySendThatFailsIsLoggedAndDroppedWhilePlayGoesOn) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  TelemetryOn();
  nlohmann::json config = platform::ServiceConfig::Get();
  config["hosts"]["levelAuthoring"] = "http://127.0.0.1:1";
  platform::ServiceConfig::Set(config);
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(scene.TapNamed("SettingsButton"));
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  // Home at once, and the failure only in the log.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 1.f));
  EXPECT_TRUE(
      scene.app.RunUntilRealtime([&] { return scene.app.HasLog("Level telemetry not sent: "); }, 20.f));
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);
}

// A player on today's daily challenge, from the shipped challenge of the server.
bool PlayDaily(GameSceneFixture& scene) {
  std::ifstream in(std::string(VORNA_ASSETS_DIR) + "/server/daily/20261227.json");
  const std::string daily((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (daily.empty()) return false;
  // The calendar is not ours: an empty one stands in for it.
  engine::SceneManager::RegisterScene("Calendar", [](engine::Scene&) {});
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = daily;
  if (!scene.Play(30)) return false;
  // A daily challenge opens with the power-up offer; the player turns it down.
  if (!scene.app.RunUntil([&] { return scene.Visible("PowerupOfferPopup"); }, 2.f)) return false;
  scene.TapButton("PowerupOfferPopup/Body/CloseButton");
  return true;
}

TEST(LevelFlow, ADailyChallengeWonOutrightEarnsEveryKeyAndGoesToTheCalendar) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(PlayDaily(scene));
  EXPECT_LT(scene.gm().dailyChallengeBox->GetKeysEarned(), 4);
  scene.gm().CheckForWin(true);
  // The win's dialog with all four keys; its COLLECT flies them to the calendar.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("DailyCompleteDialog"); }, 5.f));
  EXPECT_EQ(scene.Read("DailyCompleteDialog/Body/Goal"), "1500");
  EXPECT_EQ(All(scene, "daily_challenge_end").size(), 0u);
  ASSERT_TRUE(scene.TapNamed("CollectKeysButton"));
  scene.TapNamed("CollectKeysButton");
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Calendar"; }, 5.f));
  EXPECT_EQ(LevelServices::keysEarned, 4);
  const std::vector<const LoggedEvent*> ends = All(scene, "daily_challenge_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]->parameters.at("rewardAmount"), "4");
  EXPECT_EQ(ends[0]->parameters.at("rewardAccepted"), "true");
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
}

TEST(LevelFlow, LeavingADailyChallengeFromItsExitDialogCostsNoHeartAndSendsNoLevelEnd) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(PlayDaily(scene));
  ASSERT_TRUE(scene.TapNamed("SettingsButton"));
  // The daily challenge's own exit dialog; the level's quit warning is never set up.
  EXPECT_EQ(scene.FindActive("ExitDialog"), nullptr);
  ASSERT_NE(scene.FindActive("DailyExitDialog"), nullptr);
  EXPECT_EQ(Text(scene, "DailyExitDialog/Title"), "LEAVE CHALLENGE?");
  EXPECT_EQ(Text(scene, "DailyExitDialog/Message"), "This try ends here. Your keys stay on the calendar.");
  EXPECT_EQ(Text(scene, "ExitDialog/Message"), "(not shown)");
  // STAY: back to the board.
  ASSERT_TRUE(scene.TapNamed("ResumeButton"));
  EXPECT_EQ(scene.FindActive("DailyExitDialog"), nullptr);
  EXPECT_TRUE(scene.Ready());
  // LEAVE: the calendar, the try's keys given up, nothing taken.
  ASSERT_TRUE(scene.TapNamed("SettingsButton"));
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Calendar"; }, 1.f));
  EXPECT_TRUE(LevelServices::quittingDaily);
  EXPECT_EQ(LevelServices::keysEarned, 0);
  EXPECT_EQ(platform::Prefs::GetInt("NumHearts", 5), 5);
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
}

TEST(LevelFlow, ADailyChallengeOutOfCardsOffersItsKeysInsteadOfStickingBehindTheBlocker) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(PlayDaily(scene));
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_TRUE(scene.app.RunUntil([&] { return !scene.gm().clickBlocker->activeSelf(); }, 2.f));
  EXPECT_EQ(Text(scene, "OutOfCardsDialog/Title"), "ALL DONE?");
  EXPECT_EQ(scene.FindActive("QuitButton"), nullptr);
  ASSERT_TRUE(scene.TapNamed("CollectKeysButton"));
  scene.TapNamed("CollectKeysButton");
  // The keys fly up first; the calendar loads under them.
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Calendar"; }, 5.f));
  const std::vector<const LoggedEvent*> ends = All(scene, "daily_challenge_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]->parameters.at("challengeDay"), "20261227");
  EXPECT_EQ(ends[0]->parameters.at("rewardAccepted"), "true");
  EXPECT_EQ(ends[0]->parameters.at("attemptsBeforeRewardCollected"), "0");
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
  EXPECT_EQ(platform::Prefs::GetInt("2026Dec27", -1), 1);
}

// The result line's row-goal fields (16 and 17) carry the words made toward the row goals and
// their target: one row of two met, then the level quit from its exit dialog.
TEST(LevelFlow, TheLevelEndsResultLineCountsTheRowGoalsWordsMade) {
  LevelTwo player;
  GameSceneFixture& scene = player.scene;
  LevelServices::downloadedLevelData = R"({"levelId":907,"winCondition_wordsInRows":true,
      "deckOverride":["T","Q","Z","X","J","V"],
      "rowDefinition":[
        {"spaceCount":3,"winCondition_wordsInRowCount":1,"startingCards":[{"letter":"C"},{"letter":"A"},null]},
        {"spaceCount":3,"winCondition_wordsInRowCount":1,"startingCards":[{"letter":"D"},{"letter":"O"},null]}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(12));
  scene.TapBox(0, 2);
  ASSERT_EQ(scene.gm().GetGameRows()[0]->GetWord(), "CAT");
  scene.TapButton("HeaderBar/SettingsButton");
  scene.app.RunFor(0.5f);
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  scene.app.RunFrames(3);
  ASSERT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_EQ(scene.FindEvent("levelEnd")->parameters.at("levelEndResult"), "abandon");
  std::vector<std::string> fields;
  std::stringstream line(scene.FindEvent("levelEnd")->parameters.at("levelResults"));
  for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
  ASSERT_EQ(fields.size(), 32u);
  EXPECT_EQ(fields[15], "1");  // words made toward the rows' goals
  EXPECT_EQ(fields[16], "2");  // the rows' target
  EXPECT_EQ(fields[31], "L");
}

// Every coin counter of the level is a way to the store, each named for the analytics; back from
// it the level's coins show the new balance, and a heart dialog left without lives stays.
TEST(LevelFlow, TheCoinCountersOpenTheStoreAndTheLevelComesBackWithTheNewBalance) {
  LevelTwo player(300);
  GameSceneFixture& scene = player.scene;
  ASSERT_TRUE(scene.Play(2));
  scene.TapButton("PowerupBar/CoinCount");
  scene.app.RunFrames(3);
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: gameBoard_coinCounter"));
  PlayerManager::instance->AdjustCoins(200, "store", "");  // bought there
  ASSERT_TRUE(CloseStore(scene));
  EXPECT_EQ(Coins(scene), "500");
  EXPECT_TRUE(scene.WaitForTurn());

  // Out of cards: the dialog's counter, then the play dialog's after giving up.
  platform::Prefs::SetInt("NumHearts", 1);
  ASSERT_TRUE(RunOutOfCards(scene));
  EXPECT_EQ(scene.Read("OutOfCardsDialog/Body/CoinCount/Value"), "500");
  scene.TapButton("OutOfCardsDialog/Body/CoinCount");
  scene.app.RunFrames(3);
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: continue_coinCounter"));
  ASSERT_TRUE(CloseStore(scene));
  EXPECT_NE(scene.FindActive("OutOfCardsDialog"), nullptr);
  ASSERT_TRUE(scene.TapNamed("QuitButton"));
  scene.app.RunFrames(5);
  ASSERT_NE(scene.FindActive("PlayLevelDialog"), nullptr);
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/CoinCount/Value"), "500");
  scene.TapButton("PlayLevelDialog/Body/CoinCount");
  scene.app.RunFrames(3);
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: boostSelect_coinCounter"));
  ASSERT_TRUE(CloseStore(scene));

  // No life left: PLAY opens the heart dialog, whose counter leads to the store too; back without
  // lives, the heart dialog stays.
  ASSERT_EQ(platform::Prefs::GetInt("NumHearts", -1), 0);
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  scene.app.RunFrames(3);
  ASSERT_NE(scene.FindActive("HeartDialog"), nullptr);
  scene.TapButton("HeartDialog/Body/CoinCount");
  scene.app.RunFrames(3);
  EXPECT_TRUE(scene.app.HasLog("Store EntryPoint: outOfLives_coinCounter"));
  ASSERT_TRUE(CloseStore(scene));
  scene.app.RunFrames(3);
  EXPECT_NE(scene.FindActive("HeartDialog"), nullptr);
}

}  // namespace
}  // namespace game
