#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "board/cards/RulesRandom.h"
#include "board/words/Dictionary.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/level/GameSceneFixture.h"
#include "tools/levels/Bot.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/PatternIndex.h"

namespace game::testing_support {

// The bot over the shipped word lists, made once for the whole test program.
inline const Bot& ShippedBot() {
  static const PatternIndex patterns(*ShippedDictionary());
  static const Bot bot(*ShippedDictionary(), patterns);
  return bot;
}

// The first of the level's own deals (as the generator numbers them) that the bot wins.
inline std::optional<std::uint32_t> FirstWonDeal(const Level& level, GameModes mode, int deals = 10) {
  for (int i = 0; i < deals; ++i) {
    const std::uint32_t seed = LevelGenerator::DealSeed(level, i);
    if (ShippedBot().Play(level, mode, seed).won) return seed;
  }
  return std::nullopt;
}

// Plays the bot's deal on the game scene: the game's rules stream is seeded as
// the bot's, so the game deals the same cards; each card is checked face up,
// then placed by a tap on the bot's box or skipped with the skip button.
// The scene must be loaded and waiting for the first card.
inline void ReplayOnTheBoard(GameSceneFixture& scene, const DealResult& deal) {
  for (std::size_t i = 0; i < deal.moves.size(); ++i) {
    const DealResult::Move& move = deal.moves[i];
    ASSERT_TRUE(scene.Ready()) << "card " << i;
    ASSERT_EQ(scene.FaceUp(), move.card) << "card " << i;
    if (move.row < 0) {
      engine::Transform* skip = scene.gm().deckBar->gameObject()->transform().Find("SkipButton");
      ASSERT_TRUE(skip);
      scene.app.Tap(skip->gameObject());
      scene.app.RunUntil([&] { return scene.Ready() || scene.gm().GetWonStatus(); }, 6.f);
    } else {
      scene.TapBox(move.row, move.box);
      ASSERT_EQ(scene.Box(move.row, move.box)->GetCard()->CardLetters(), move.card) << "card " << i;
    }
  }
}

// Seeds the game's rules stream for one test and puts the engine's back after.
class SeededRules {
 public:
  explicit SeededRules(std::uint32_t seed) : random_(seed) { SetRulesRandom(&random_); }
  ~SeededRules() { SetRulesRandom(nullptr); }

 private:
  SeededRandom random_;
};

}  // namespace game::testing_support
