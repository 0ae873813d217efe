#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/economy/PlayerData.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/Clock.h"
#include "tests/daily/LiveEventFixture.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using test::ScriptedWeb;
using test::Sent;
using test::ShippedHeader;
using testing_support::GameSceneFixture;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// A downloaded level of one row, C _ T: the first card, A, wins it with one word.
constexpr const char* kOneWordLevel =
    R"({"levelId":902,"winCondition_wordCount":1,"deckOverride":["A","R","S","E"],)"
    R"("rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},null,{"letter":"T"}]}]})";

bool WinOneWordLevel(GameSceneFixture& scene) {
  LevelServices::downloadedLevelData = kOneWordLevel;
  GameManager::testLevelPromptShown = true;
  if (!scene.Play(25)) return false;
  scene.TapBox(0, 1);
  if (!scene.gm().GetWonStatus()) return false;
  // The words count as the win's dialog comes up.
  return scene.app.RunUntil([&] { return scene.Visible("NoGoalsLevelClearedDialog"); }, 5.f);
}

TEST(LiveEventFlow, TheWordsOfEachWonLevelCountUntilTheEventIsWonAndItsEndIsReportedOnce) {
  GameSceneFixture scene;
  ScriptedWeb web;
  web.Answer("get.php",
             R"({"op_id":11,"op_name":"Two Words","op_header_image_url":"http://events.test/flow.png",)"
             R"("word_count":2,"coin_reward":250,"start_date":"2026-03-01","end_date":"2026-03-31",)"
             R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})");
  web.Answer("flow.png", ShippedHeader());
  AppManager::levelCount = 300;
  EventManager::Register();
  platform::Analytics::ClearRecorded();

  // The manager comes with the first scene; the player, at level 25, joins as the home screen would.
  LevelServices::downloadedLevelData = kOneWordLevel;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(25));
  ASSERT_TRUE(
      scene.app.RunUntilRealtime([] { return EventManager::i && EventManager::i->GetHeaderSprite(); }));
  EventManager& events = *EventManager::i;
  ASSERT_TRUE(events.DoCheckIfLiveEventIsActive());
  const LiveEventProgress joined = events.EnrollPlayer();
  EXPECT_EQ(events.GetOldProgress(), 0);

  // First level: CAT, one word.
  scene.TapBox(0, 1);
  ASSERT_TRUE(scene.gm().GetWonStatus());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("NoGoalsLevelClearedDialog"); }, 5.f));
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/BestWord"), "Your best word: CAT (18)");
  EXPECT_EQ(events.GetProgressData()->CurrentProgress, 1);
  EXPECT_EQ(events.GetProgressData()->LevelCount, 1);
  EXPECT_EQ(events.GetOldProgress(), 0);
  EXPECT_EQ(events.GetNewProgress(), 1);
  EXPECT_FALSE(events.DidPlayerCompleteEvent());
  // The level's end report names the running event.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 2.f));
  EXPECT_EQ(scene.FindEvent("levelEnd")->parameters.at("liveop_id"), "11");

  // A second won level before the home screen looks: both count, the pending step is the last one's.
  ASSERT_TRUE(WinOneWordLevel(scene));
  ASSERT_TRUE(EventManager::i);
  EXPECT_EQ(events.GetProgressData()->CurrentProgress, 2);
  EXPECT_EQ(events.GetProgressData()->LevelCount, 2);
  EXPECT_EQ(events.GetOldProgress(), 1);
  EXPECT_EQ(events.GetNewProgress(), 2);
  EXPECT_FLOAT_EQ(events.GetNewPercentFill(), 1.f);
  EXPECT_TRUE(events.DidPlayerCompleteEvent());
  const auto stored = LiveEventProgress::FromText(LevelServices::Player().CurrentEventData(), nullptr);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->CurrentProgress, 2);

  // Won with 30 h 20 min 30 s left of 48 h: 1060 minutes taken.
  const engine::DateTime end = *engine::DateTime::ParseStored(joined.EndTime);
  scene.app.clock().Set(engine::DateTime(end.Ticks(), engine::DateTimeKind::Utc) -
                        engine::Clock::LocalOffsetForLocal(end) -
                        (engine::TimeSpan::FromHours(30) + engine::TimeSpan::FromMinutes(20) +
                         engine::TimeSpan::FromSeconds(30)));
  events.HandleAnalyticCall("win");
  events.SetStatus("WIN");
  // The claim reports the win again: nothing more is sent, and later words do not count.
  events.HandleAnalyticCall("win");
  events.SetStatus("WIN");
  events.UpdateProgressData(3);
  EXPECT_EQ(events.GetProgressData()->CurrentProgress, 2);
  EXPECT_EQ(Sent("liveop_end_wordCollection"),
            (std::vector<Parameters>{{{"liveop_id", "11"},
                                      {"liveop_result", "win"},
                                      {"liveop_completionTime", "1060"},
                                      {"levelCount", "2"},
                                      {"word_count", "2"},
                                      {"liveop_end_time", joined.EndTime}}}));
  EXPECT_FALSE(events.CheckIfInProgress());
  EXPECT_TRUE(events.DoCheckForMatchingIds());  // never joined again
}

}  // namespace
}  // namespace game
