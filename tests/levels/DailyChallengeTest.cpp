/*
 * Takes a daily challenge from the server's answer to a finished board. The first test fetches a
 * challenge by date, parses it, looks for a deal the bot wins and replays that deal by taps on a
 * game seeded the same way. The second compares bare answers: a date that does not exist, a leap
 * day asked for twice and a sample date. Both wait for the server in real time.
 */
#include <gtest/gtest.h>

#include "board/turn/ScoreManager.h"
#include "engine/core/Clock.h"
#include "level/game/LevelCheck.h"
#include "platform/http/WebRequest.h"
#include "tests/levels/BotOnTheBoard.h"

namespace game {
namespace {

using testing_support::FirstWonDeal;
using testing_support::GameSceneFixture;
using testing_support::ReplayOnTheBoard;
using testing_support::SeededRules;
using testing_support::ShippedBot;

// The game's today (the test clock's 14 March 2026 has no sample file), a year before and a year after.
TEST(DailyChallenge, ThreeGeneratedChallengesFromTheServerAreWonByTheBotOnTheBoard) {
  GameSceneFixture scene;
  const std::string base = scene.app.StartServer();
  ASSERT_FALSE(base.empty());
  const engine::DateTime today = engine::Clock::Now();
  for (const engine::DateTime day : {today, today.AddYears(-1), today.AddYears(1)}) {
    const std::string date = day.ToYyyyMMdd();
    SCOPED_TRACE(date);
    auto request = platform::WebRequest::Get(
        base + "/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=" + date, 60);
    ASSERT_TRUE(scene.app.RunUntilRealtime([&] { return request->isDone(); }, 90.f));
    ASSERT_EQ(request->result(), platform::WebResult::Success);
    const std::string body = request->text();
    const std::optional<Level> level = Level::FromJson(body);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->dailyChallengeDate, date);
    EXPECT_EQ(level->levelNumber, 0);
    EXPECT_EQ(CheckLevelFits(*level, 4, 6, true), std::nullopt);

    // At most ten of the generator's deal seeds are tried. Without a win among them the test stops
    // here, before a scene is loaded.
    const std::optional<std::uint32_t> seed = FirstWonDeal(*level, GameModes::Daily);
    ASSERT_TRUE(seed);
    const DealResult deal = ShippedBot().PlayRecorded(*level, GameModes::Daily, *seed);
    // Checked on the bot's record first, so that a score below 1500 on the board further down
    // points at the game and not at the deal.
    ASSERT_GE(deal.score, 1500);

    // In place before Play, so the first card already comes from the seeded stream. Its destructor
    // runs at the end of the pass, before the next date's search.
    SeededRules rules(*seed);
    LevelServices::mode = GameModes::Daily;
    LevelServices::downloadedLevelData = body;
    ASSERT_TRUE(scene.Play(40));
    // The player plays the daily for the daily score goal, whatever the level says.
    ASSERT_TRUE(ScoreManager::instance);
    ReplayOnTheBoard(scene, deal);
    EXPECT_TRUE(scene.gm().GetWonStatus());
    EXPECT_GE(ScoreManager::instance->currentScore, 1500);
    EXPECT_EQ(static_cast<int>(scene.gm().GetCreatedWords().size()), deal.words);
  }
}

TEST(DailyChallenge, ADateIsTheSameChallengeEveryTimeAndSampleDatesKeepTheirFiles) {
  GameSceneFixture scene;
  const std::string base = scene.app.StartServer();
  auto get = [&](const std::string& date) {
    auto request = platform::WebRequest::Get(
        base + "/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=" + date, 60);
    EXPECT_TRUE(scene.app.RunUntilRealtime([&] { return request->isDone(); }, 90.f));
    return request->text();
  };
  // 2030 is not divisible by 4, so its February ends on the 28th. The helper checks that the
  // request finished, not its result, and so the error's text can be compared.
  const std::string first = get("20300229");  // no such day
  EXPECT_EQ(first, "not found");
  EXPECT_EQ(get("20280229"), get("20280229"));
  const std::optional<Level> sample = Level::FromJson(get("20261226"));
  ASSERT_TRUE(sample);
  // The id is the date without its century: 20261226 gives 261226.
  EXPECT_EQ(sample->levelId, 261226);
  EXPECT_EQ(sample->winCondition_score, 40);
}

}  // namespace
}  // namespace game
