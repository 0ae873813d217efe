#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/words/Dictionary.h"
#include "tools/levels/PatternIndex.h"

namespace game {

// The rules around a level that the level file does not say.
struct BotRules {
  // Levels whose tutorial runs: the lock rule and level 16's first card read it.
  std::vector<int> tutorialLevels{1, 2, 3, 4, 5, 6, 7, 15, 16, 19, 23};
  bool TutorialRuns(int level) const;
};

struct DealResult {
  bool won = false;
  int score = 0;
  int cardsLeft = 0;  // cards not yet dealt when the level was won
  int words = 0;
  int locks = 0;  // boxes the zodezaz locked
  // What the player did with each card dealt, in order: a box (row, box) or a skip.
  struct Move {
    std::string card;
    int row = -1;  // -1: skipped
    int box = -1;
  };
  std::vector<Move> moves;
};

// Who picks the box: the bot, or the first box that takes the card (the cost of the rules alone).
enum class Chooser { Bot, FirstBox };

// Plays a level as a player who sees only the face-up card: for each card it
// picks the box (or the skip) that makes or keeps words and serves the goals.
// The deck is built from the seed by the game's deck builder, and every
// placement is read, scored and counted by the game's own rules.
class Bot {
 public:
  Bot(const Dictionary& dictionary, const PatternIndex& patterns, BotRules rules = {});

  DealResult Play(const Level& level, GameModes mode, std::uint32_t seed,
                  Chooser chooser = Chooser::Bot) const;
  // The same, with every move kept (to replay the deal on the game's board).
  DealResult PlayRecorded(const Level& level, GameModes mode, std::uint32_t seed) const;
  const Dictionary& Words() const { return dictionary_; }

 private:
  const Dictionary& dictionary_;
  const PatternIndex& patterns_;
  BotRules rules_;
};

}  // namespace game
