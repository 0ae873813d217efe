// The home screen's mission as the player sees it on each visit: introduced, filled by the last
// level's progress, paid and replaced when done, replaced when expired; and its texts.
#include <gtest/gtest.h>

#include <string>

#include "app/economy/MissionManager.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "home/hub/MissionTexts.h"
#include "platform/assets/Assets.h"
#include "tests/home/HomeFixture.h"
#include "tests/levels/BotOnTheBoard.h"
#include "tests/support/SoundRecorder.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTween.h"

namespace game {
namespace {

using testing_support::BoardView;
using testing_support::FirstWonDeal;
using testing_support::HomeFixture;
using testing_support::ReplayOnTheBoard;
using testing_support::SeededRules;
using testing_support::ShippedBot;

TEST(MissionTexts, TheInstructionsNameTheGoalAndTheReward) {
  auto mission = [](GoalNames goal, int value, ItemIDs reward, const char* amount) {
    MissionInfo info;
    info.GoalType = goal;
    info.GoalValue = value;
    info.RewardType = reward;
    info.RewardValue = amount;
    return MissionTexts::Instructions(info);
  };
  const std::string tail = " before the timer runs out and you'll receive ";
  EXPECT_EQ(mission(WORD3, 1, ItemIDs::Hearts, "1m"),
            "Make one \"3-card\" word" + tail + "unlimited use of Hearts for 1 minute");
  EXPECT_EQ(mission(WORD5, 3, ItemIDs::Undo, "2m"),
            "Make three \"5-card\" words" + tail + "1 free use per level attempt of Undos for 2 minutes");
  EXPECT_EQ(mission(WORDS, 21, ItemIDs::Hammer, "3x"),
            "Make twenty-one words of any length" + tail + "3x Hammer");
  EXPECT_EQ(mission(SCORE, 1500, ItemIDs::Fan, "2"), "Achieve a score of 1500" + tail + "2 Fans");
  EXPECT_EQ(mission(STREAK, 4, ItemIDs::Fan, "1"), "Explore the unknown" + tail + "1 Fan");

  const engine::TimeSpan left = engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromHours(2) +
                                engine::TimeSpan::FromSeconds(3 * 60 + 4);
  EXPECT_EQ(MissionTexts::TimerText(left), "<align=\"left\">1D 02:03:04");
  EXPECT_EQ(MissionTexts::TimerText(engine::TimeSpan::FromSeconds(-5)), "<align=\"left\">0D 00:00:00");
  EXPECT_EQ(MissionTexts::RewardExpireText("30m"),
            "30<align=\"center\"><space=0.1em><size=60%><voffset=0.5em>min");
  EXPECT_EQ(MissionTexts::RewardExpireText("3x"), "3x<align=\"center\">");
  EXPECT_EQ(MissionTexts::GoalIconAddress(WORD4), "4CARDGoal");
  EXPECT_EQ(MissionTexts::GoalIconAddress(ROWWORDS), "SCOREGoal");
  EXPECT_EQ(MissionTexts::RewardIconAddress(ItemIDs::Hearts), "heartinfinity");
}

// The mission a save holds: its id (-1: none, the home starts the first one), the progress kept
// and the hours it has left.
struct Mission {
  int id = -1;
  int progress = 0;
  int hoursLeft = 20;
};

// A player past the missions' start level on the home screen, with the mission the save holds.
struct MissionHome : HomeFixture {
  MissionHome() : MissionHome(Mission{}) {}
  explicit MissionHome(Mission mission) : HomeFixture(Saved(mission)) {}
  static Player Saved(Mission mission) {
    Player player{25, 100, 5};
    player.missionRunning = false;
    player.saved = [mission] {
      // The level-start offer was seen today: the board is the player's at once.
      platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
      if (mission.id < 0) return;
      platform::Prefs::SetInt("missionId", mission.id);
      platform::Prefs::SetInt("currentProgress", mission.progress);
      PlayerPrefsExtension::SetDateTime("missionTimeExpires",
                                        engine::Clock::Now().AddHours(mission.hoursLeft));
    };
    return player;
  }
  static std::string Progress() { return TextOf("Mission/Bar/Progress"); }
  MissionManager& missions() { return *MissionManager::i; }
  MissionInfo Current() { return *missions().GetMissionInfo(economy().GetCurrentMission()); }

  // From the home's PLAY, through the boost choice, into the level with the bot's winning deal.
  bool StartLevel() {
    const std::optional<std::string> text = platform::Assets::LoadText("level25");
    const std::optional<Level> level = text ? Level::FromJson(*text) : std::nullopt;
    if (!level) return false;
    const std::optional<std::uint32_t> seed = FirstWonDeal(*level, GameModes::Normal);
    if (!seed) return false;
    deal = ShippedBot().PlayRecorded(*level, GameModes::Normal, *seed);
    rules = std::make_unique<SeededRules>(*seed);
    Tap("PlayButtonHolder/PlayButton");
    Tap("BoostSelectCanvas/Body/BoostPlayButton");
    return boot.RunUntilScene("Game") && app().RunUntil([this] { return board.Ready(); }, 10.f);
  }
  // Plays the deal to the win by taps and goes on with NEXT; the level's score as its score bar
  // showed it.
  void WinLevel(int& score) {
    ReplayOnTheBoard(board, deal);
    ASSERT_TRUE(app().RunUntil(
        [] {
          GameManager* game = GameManager::instance.get();
          return game && game->levelClearedDialog &&
                 game->levelClearedDialog->gameObject()->activeInHierarchy();
        },
        6.f))
        << "no win: " << board.Read("ScoreBar/Score");
    app().RunFor(1.f);  // the win's records come half a second after the dialog
    score = std::stoi(board.Read("ScoreBar/Score"));
    board.TapButton(GameManager::instance->levelClearedDialog->gameObject()->name + "/Body/NextButton");
  }

  BoardView board{boot.app};
  DealResult deal;
  std::unique_ptr<SeededRules> rules;
};

// The group alpha of an object on the home screen; -1 when it has none.
float Alpha(const std::string& path) {
  engine::GameObject* object = HomeFixture::At(path);
  engine::CanvasGroup* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1.f;
}

float ScaleOf(const std::string& path) {
  engine::GameObject* object = HomeFixture::At(path);
  return object ? object->transform().localScale().x : -1.f;
}

// Nothing of the card animations still moves, glitters, covers the widget or takes taps, and the
// widget's icons are back at their size.
void ExpectCardsAtRest() {
  engine::GameObject* root = HomeFixture::At("MissionAnimation");
  ASSERT_NE(root, nullptr);
  for (ScaleTweenSO* t : root->GetComponentsInChildren<ScaleTweenSO>(true))
    EXPECT_FALSE(engine::Tweens::IsTweening(t->scaleTweenID)) << t->TweenName;
  for (TranslateTween* t : root->GetComponentsInChildren<TranslateTween>(true))
    EXPECT_FALSE(engine::Tweens::IsTweening(t->translateTweenId)) << t->TweenName;
  for (AlphaTween* t : root->GetComponentsInChildren<AlphaTween>(true))
    EXPECT_FALSE(engine::Tweens::IsTweening(t->alphaTweenID)) << t->TweenName;
  for (TranslateToTween* t : root->GetComponentsInChildren<TranslateToTween>(true))
    EXPECT_FALSE(engine::Tweens::IsTweening(t->translateToTweenID)) << t->TweenName;
  for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>(true))
    EXPECT_FALSE(p->IsAlive()) << p->gameObject()->name;
  EXPECT_FALSE(HomeFixture::Visible("MissionAnimation/Cards/TapOverlay"));
  EXPECT_EQ(Alpha("MissionAnimation/Background"), 0);
  EXPECT_EQ(Alpha("MissionAnimation/Cards/GoalCard"), 0);
  EXPECT_EQ(Alpha("MissionAnimation/Cards/RewardCard"), 0);
  for (const char* icon : {"Mission/Goal", "Mission/Reward"}) {
    EXPECT_EQ(Alpha(icon), 1) << icon;
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1) << icon;
  }
  EXPECT_FLOAT_EQ(ScaleOf("PlayButtonHolder/PlayButton"), 1);
  EXPECT_FLOAT_EQ(ScaleOf("Hearts/Icon"), 1);
  engine::GameObject* widget = HomeFixture::At("Mission");
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->GetComponent<engine::Canvas>()->overrideSorting) << "the widget back under the popups";
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path) {
  engine::GameObject* object = HomeFixture::At(path);
  engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite() : nullptr;
}

TEST(MissionWidget, TheFirstMissionsCardsGrowInAndFlyOntoTheBar) {
  MissionHome home;
  vtest::SoundRecorder heard;
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(HomeFixture::Visible("Mission"));
  const MissionInfo first = home.Current();
  // Introduced after a second: first the reward card with the mission's amount, over the home.
  home.app().RunFor(0.8f);
  EXPECT_EQ(Alpha("MissionAnimation/Cards/RewardCard"), 0);
  EXPECT_TRUE(HomeFixture::Visible("MissionAnimation/Cards/TapOverlay")) << "the home waits under the cards";
  EXPECT_EQ(home.home().OpenPopupCount(), 1);
  home.app().RunFor(0.6f);
  EXPECT_EQ(Alpha("MissionAnimation/Cards/RewardCard"), 1);
  EXPECT_EQ(HomeFixture::TextOf("MissionAnimation/Cards/RewardCard/Badge/Amount"),
            MissionTexts::RewardExpireText(first.RewardValue));
  EXPECT_EQ(SpriteOf("MissionAnimation/Cards/RewardCard/Icon"), SpriteOf("Mission/Reward"));
  EXPECT_EQ(heard.Count("WinkPlop"), 1);
  // Then the goal card, with no count on it: a new mission has no progress yet.
  ASSERT_TRUE(home.app().RunUntil([] { return Alpha("MissionAnimation/Cards/GoalCard") == 1; }, 3.f));
  EXPECT_EQ(Alpha("MissionAnimation/Cards/GoalCard/Count"), 0);
  EXPECT_EQ(heard.Count("WinkPlop"), 2);
  EXPECT_EQ(SpriteOf("MissionAnimation/Cards/GoalCard/Icon"), SpriteOf("Mission/Goal"));
  ASSERT_TRUE(home.app().RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 3.f));
  EXPECT_EQ(MissionHome::Progress(), "0/" + std::to_string(first.GoalValue));
  home.app().RunFor(1.5f);
  EXPECT_NE(HomeFixture::TextOf("Mission/Timer").find("D "), std::string::npos);
  EXPECT_EQ(heard.Count("Shwing"), 2);
  EXPECT_EQ(heard.Count("Dummm"), 2);
  ExpectCardsAtRest();
}

engine::Vector3 PositionOf(const std::string& path) {
  engine::GameObject* object = HomeFixture::At(path);
  return object ? object->transform().position() : engine::Vector3{-1, -1, -1};
}

// A score mission met or not by the points of one won level, played by taps: back home the
// level's points fly in as a +n card and fill the bar from where it was; a met mission's reward
// bursts to the middle, waits for the player's tap, flies to the play button, and the next
// mission's cards fly in.
TEST(MissionWidget, AWonLevelsPointsFillTheBarAndAMetMissionPaysAtHome) {
  const struct {
    int mission;   // 1: 1500 points, 7: 4000 points (one level makes fewer)
    int progress;  // before the level
    bool met;
  } cases[] = {{7, 100, false}, {1, 1499, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission));
    MissionHome home({c.mission, c.progress});
    ASSERT_TRUE(home.ok);
    home.app().RunFor(1.5f);
    const MissionInfo mission = home.Current();
    ASSERT_EQ(mission.ID, c.mission);
    const std::string goal = "/" + std::to_string(mission.GoalValue);
    EXPECT_EQ(MissionHome::Progress(), std::to_string(c.progress) + goal);
    const int owned = home.economy().GetItemCount(mission.RewardType);

    ASSERT_TRUE(home.StartLevel());
    int points = 0;
    home.WinLevel(points);
    if (HasFatalFailure()) return;
    ASSERT_GT(points, 1);
    vtest::SoundRecorder heard;
    ASSERT_TRUE(home.boot.RunUntilScene("Home"));
    home.app().RunFrames(3);
    // First where it was, then the level's points fly in on the goal card.
    EXPECT_EQ(MissionHome::Progress(), std::to_string(c.progress) + goal);
    ASSERT_TRUE(home.app().RunUntil([] { return Alpha("MissionAnimation/Cards/GoalCard") == 1; }, 2.f));
    EXPECT_EQ(HomeFixture::TextOf("MissionAnimation/Cards/GoalCard/Count"), "+" + std::to_string(points));
    EXPECT_EQ(Alpha("MissionAnimation/Cards/GoalCard/Count"), 1);
    EXPECT_TRUE(HomeFixture::Visible("MissionAnimation/Cards/TapOverlay"));
    if (!c.met) {
      ASSERT_TRUE(home.app().RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 4.f));
      ASSERT_LT(c.progress + points, mission.GoalValue);
      EXPECT_EQ(MissionHome::Progress(), std::to_string(c.progress + points) + goal);
      EXPECT_EQ(home.economy().GetMissionProgress(), c.progress + points);
      EXPECT_EQ(heard.Count("barFilling"), 1);
      EXPECT_EQ(HomeFixture::Events("mission_end"), 0);
      EXPECT_EQ(home.economy().GetItemCount(mission.RewardType), owned);
      home.app().RunFor(1.5f);
      ExpectCardsAtRest();
      continue;
    }
    // The bar full, the reward in the middle of the dimmed screen, inviting a tap.
    ASSERT_TRUE(
        home.app().RunUntil([] { return Alpha("MissionAnimation/Background/Texts/Bottom") == 1; }, 6.f));
    EXPECT_EQ(MissionHome::Progress(), std::to_string(mission.GoalValue) + goal);
    EXPECT_EQ(HomeFixture::TextOf("Mission/Timer"), "<align=\"center\">Complete!");
    EXPECT_EQ(HomeFixture::TextOf("MissionAnimation/Background/Texts/Top"), "MISSION COMPLETE!");
    EXPECT_EQ(Alpha("MissionAnimation/Background"), 1);
    EXPECT_EQ(Alpha("MissionAnimation/Cards/RewardCard"), 1);
    EXPECT_NEAR(PositionOf("MissionAnimation/Cards/RewardCard").y,
                PositionOf("MissionAnimation/RewardCompletePath/P3").y, 1.f);
    for (const char* clip : {"barFilling", "BoingBubble", "SpoonSwish", "BlipTap"})
      EXPECT_EQ(heard.Count(clip), 1) << clip;
    EXPECT_EQ(HomeFixture::Events("mission_end"), 1);
    EXPECT_EQ(HomeFixture::LastEvent("mission_end")["missionResult"], "success");
    const MissionInfo next = home.Current();
    EXPECT_NE(next.ID, mission.ID);

    home.Tap("MissionAnimation/Cards/TapOverlay");
    EXPECT_EQ(heard.Count("buttonClick"), 1);
    ASSERT_TRUE(home.app().RunUntil([&] { return heard.Count("PlopEnhanced") == 1; }, 3.f));
    // It reached the play button (an item reward; hearts go to the top bar's heart).
    EXPECT_NEAR(PositionOf("MissionAnimation/Cards/RewardCard").x,
                PositionOf("PlayButtonHolder/PlayButton").x, 1.f);
    EXPECT_NEAR(PositionOf("MissionAnimation/Cards/RewardCard").y,
                PositionOf("PlayButtonHolder/PlayButton").y, 1.f);
    EXPECT_EQ(heard.Count("ClearSwish"), 1);
    EXPECT_EQ(home.economy().GetItemCount(mission.RewardType), owned + std::stoi(mission.RewardValue));
    // The next mission's cards fly in; the widget ends on it, empty.
    const std::string empty = "0/" + std::to_string(next.GoalValue);
    ASSERT_TRUE(home.app().RunUntil(
        [&] {
          return MissionHome::Progress() == empty &&
                 !HomeFixture::Visible("MissionAnimation/Cards/TapOverlay");
        },
        5.f));
    EXPECT_EQ(HomeFixture::TextOf("Mission/Amount"), MissionTexts::RewardExpireText(next.RewardValue));
    EXPECT_EQ(SpriteOf("Mission/Reward"),
              engine::Sprite::Load(MissionTexts::RewardIconAddress(next.RewardType)));
    EXPECT_EQ(heard.Count("WinkPlop"), 3);  // the +n card, then the new reward and goal cards
    // Then the level's own celebration, and the home is the player's.
    ASSERT_TRUE(home.app().RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 15.f));
    home.app().RunFor(1.5f);
    EXPECT_NE(HomeFixture::TextOf("Mission/Timer").find("D "), std::string::npos);
    ExpectCardsAtRest();
  }
}

TEST(MissionWidget, ALevelLeftUnwonAddsNothingToTheMission) {
  MissionHome home({7, 100});
  ASSERT_TRUE(home.ok);
  home.app().RunFor(1.5f);
  ASSERT_TRUE(home.StartLevel());
  // Words and points made, then the level is quit from its exit dialog.
  for (std::size_t i = 0; i < home.deal.moves.size() && home.board.Read("ScoreBar/Score") == "0"; ++i) {
    const DealResult::Move& move = home.deal.moves[i];
    if (move.row < 0)
      home.board.TapButton("DeckBar/SkipButton");
    else
      home.board.TapBox(move.row, move.box);
    home.app().RunUntil([&] { return home.board.Ready(); }, 6.f);
  }
  ASSERT_NE(home.board.Read("ScoreBar/Score"), "0");
  home.board.TapButton("HeaderBar/SettingsButton");
  home.app().RunFor(0.5f);
  ASSERT_TRUE(home.board.TapNamed("QuitButton"));
  ASSERT_TRUE(home.boot.RunUntilScene("Home"));
  // The bar neither drops back for the level's points nor fills with them.
  home.app().RunFrames(3);
  EXPECT_EQ(MissionHome::Progress(), "100/4000");
  home.app().RunFor(3.f);
  EXPECT_EQ(MissionHome::Progress(), "100/4000");
  EXPECT_EQ(home.economy().GetMissionProgress(), 100);
  EXPECT_EQ(home.missions().GetNewGoalProgress(false), 0);
}

TEST(MissionWidget, ACompletedMissionWhoseLevelGainWasLostIsPaidOnce) {
  // The app closed between the win's save and the home screen.
  MissionHome home({1, 1500});
  vtest::SoundRecorder heard;
  ASSERT_TRUE(home.ok);
  // Taps while the reward leaves the bar do nothing; the first after the invitation sends it on.
  home.app().RunFor(0.3f);
  home.Tap("MissionAnimation/Cards/TapOverlay");
  ASSERT_TRUE(
      home.app().RunUntil([] { return Alpha("MissionAnimation/Background/Texts/Bottom") == 1; }, 4.f));
  EXPECT_EQ(heard.Count("buttonClick"), 0);
  EXPECT_EQ(MissionHome::Progress(), "1500/1500");
  home.Tap("MissionAnimation/Cards/TapOverlay");
  home.app().RunFor(0.2f);
  home.Tap("MissionAnimation/Cards/TapOverlay");
  ASSERT_TRUE(home.app().RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 5.f));
  EXPECT_EQ(heard.Count("buttonClick"), 1);
  EXPECT_EQ(heard.Count("PlopEnhanced"), 1);
  EXPECT_EQ(HomeFixture::Events("mission_end"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("mission_end")["missionResult"], "success");
  EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Undo), 2);  // the mission's 2x Undo
  EXPECT_NE(home.economy().GetCurrentMission(), 1);
  ASSERT_TRUE(home.app().LoadScene("Home"));
  home.app().RunFor(3.f);
  EXPECT_EQ(HomeFixture::Events("mission_end"), 1);
  EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Undo), 2);
}

TEST(MissionWidget, AnExpiredMissionIsReplacedWithoutItsReward) {
  MissionHome home({1, 1, -1});
  ASSERT_TRUE(home.ok);
  home.app().RunFor(0.2f);
  EXPECT_EQ(HomeFixture::TextOf("Mission/Timer"), "<align=\"left\">0D 00:00:00");
  ASSERT_TRUE(home.app().RunUntil([&] { return home.home().OpenPopupCount() == 0; }, 6.f));
  EXPECT_EQ(HomeFixture::LastEvent("mission_end")["missionResult"], "failure");
  EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Undo), 0);
  const MissionInfo next = home.Current();
  EXPECT_NE(next.ID, 1);
  EXPECT_EQ(MissionHome::Progress(), "0/" + std::to_string(next.GoalValue));
  home.app().RunFor(1.5f);
  ExpectCardsAtRest();
}

TEST(MissionWidget, BelowTheMissionsLevelTheWidgetStaysAway) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  home.app().RunFor(1.5f);
  EXPECT_FALSE(HomeFixture::Visible("Mission"));
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

}  // namespace
}  // namespace game
