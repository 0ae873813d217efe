/*
 * Plays level 2 with 45 stored coins and no Undo in stock, then taps the undo button and follows
 * the purchase through the board, the coin label and the analytics. The preferences are set before
 * Play, so the level starts from that balance. The recorder is emptied just before the tap, which
 * puts the purchase first among the records read afterwards. A second tap with too few coins must
 * change nothing on the board.
 */
#include <gtest/gtest.h>

#include "app/economy/PlayerManager.h"
#include "engine/ui/Text.h"
#include "platform/backend/Analytics.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A missing parameter and one whose value is not a string both give "(none)", so a wrong record
// fails as a readable mismatch.
std::string Param(const platform::AnalyticsRecord& record, const std::string& name) {
  for (const auto& p : record.parameters)
    if (p.name == name) {
      if (auto* s = std::get_if<std::string>(&p.value)) return *s;
    }
  return "(none)";
}

TEST(EconomyFlow, AnUndoBoughtWithCoinsTakesTheTurnBackAndTheBalanceShowsIt) {
  GameSceneFixture scene;
  // A player with coins and no Undo left.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("NumCoins", 45);
  platform::Prefs::SetString("Items", "100=0");
  ASSERT_TRUE(scene.Play(2));
  engine::GameObject* bar = scene.gm().powerupBar->gameObject();
  engine::Text* coins =
      bar->transform().Find("CoinCount")->Find("Value")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(coins->text(), "45");

  const std::string placed = scene.FaceUp();
  scene.TapBox(0, 0);
  ASSERT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), placed);
  platform::Analytics::ClearRecorded();
  scene.app.Tap(bar->transform().Find("UndoButton")->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), placed);
  EXPECT_EQ(scene.Box(0, 0)->GetCard(), nullptr);
  // 45 less the 10 coins that the first record below reports as its count.
  EXPECT_EQ(coins->text(), "35");
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Undo), 0);

  const auto records = platform::Analytics::Recorded();
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[0].name, "coin_used");
  EXPECT_EQ(Param(records[0], "count"), "10");
  EXPECT_EQ(Param(records[0], "usedFor"), "powerup_undo__added");
  EXPECT_EQ(Param(records[0], "levelType"), "main");
  EXPECT_EQ(Param(records[0], "levelNumber"), "2");
  EXPECT_EQ(Param(records[0], "inventory"), "35,0,0,0,0,0,0,0,5");
  EXPECT_EQ(records[1].name, "powerup_undo_added");
  EXPECT_EQ(records[2].name, "powerup_undo_used");
  EXPECT_EQ(Param(records[2], "levelNumber"), "2");

  // With 5 coins left an Undo cannot be had: the turn stays.
  platform::Prefs::SetInt("NumCoins", 5);
  // The refused undo needs a turn to take back, so the same card is placed again; 5 coins do not
  // cover the 10 charged above.
  scene.TapBox(0, 0);
  scene.app.Tap(bar->transform().Find("UndoButton")->gameObject());
  scene.app.RunFrames(10);
  EXPECT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), placed);
}

}  // namespace
}  // namespace game
