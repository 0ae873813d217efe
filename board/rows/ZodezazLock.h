#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "board/cards/Card.h"
#include "board/cards/RulesRandom.h"

namespace game {

// The level a row loses its word in, as far as the lock rule cares.
struct ZodezazLevel {
  std::optional<int> levelNumber;  // the definition's; downloaded levels have none
  int playerLevel = 1;             // the player's current level
  bool daily = false;
  bool testLevel = false;
  bool tutorialRunning = false;
};

// What a row that loses its word does.
enum class ZodezazOutcome {
  LoseWord,        // early levels: the word goes at once
  LoseWordNoLock,  // the word goes after the zodezaz notice, nothing is locked
  Lock,            // a box of the board is locked (or the shield turns the lock away)
};

// cardPlaced: the word was broken by a card placed into a box (not by the fan).
ZodezazOutcome ZodezazOutcomeFor(const ZodezazLevel& level, bool cardPlaced);

// A box a lock may hit: it holds a plain card and is not locked.
bool IsZodezazTarget(const Card* card, int lockCount);

// One box picked by a zodezaz of a turn.
template <typename Box>
struct ZodezazFreeze {
  Box letterBox;
  int freezeCount = 1;
};

// The choice of the box a zodezaz locks, and the one-turn history that lets
// an undo lift the locks of its turn. Box is whatever names a letter box.
template <typename Box>
class ZodezazLock {
 public:
  template <typename Target>
  struct Pick {
    Target box;
    bool locks = true;  // false: the shield turned the lock away
  };

  // Picks the box and records it; none when no target is left. The pick is
  // taken off the targets with and without the shield, so an undo treats a
  // turned-away lock like a real one. thirdBoxRule (level 15 with its
  // tutorial): the first target that is the third box of its row is spared
  // and the lock goes to the first remaining target. positionInRow(target)
  // gives the target's place among the boxes of its row.
  template <typename Target, typename Position>
  std::optional<Pick<Target>> AnimateLock(std::vector<Target>& targets, bool shieldActive, bool thirdBoxRule,
                                          IRandom& random, Position positionInRow) {
    previousZodezazBoxes = std::move(zodezazdBoxes);
    zodezazdBoxes.clear();
    if (targets.empty()) return std::nullopt;
    std::size_t i = static_cast<std::size_t>(random.Range(0, static_cast<int>(targets.size())));
    if (thirdBoxRule) {
      auto third = std::find_if(targets.begin(), targets.end(),
                                [&](const Target& t) { return positionInRow(t) == 2; });
      if (third != targets.end()) targets.erase(third);
      if (targets.empty()) return std::nullopt;
      i = 0;
    }
    Pick<Target> pick{targets[i], !shieldActive};
    targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    zodezazdBoxes.push_back({Box(pick.box), 1});
    return pick;
  }

  // The turn's outcome can no longer be undone this way: the locks stay.
  void ClearZodezazdList() {
    previousZodezazBoxes.clear();
    zodezazdBoxes.clear();
  }

  // The undo of the turn: the boxes whose locks lift, newest first; the turn
  // before becomes the current one again.
  std::vector<Box> Undo() {
    std::vector<Box> lifted;
    for (auto it = zodezazdBoxes.rbegin(); it != zodezazdBoxes.rend(); ++it) lifted.push_back(it->letterBox);
    zodezazdBoxes = std::move(previousZodezazBoxes);
    previousZodezazBoxes.clear();
    return lifted;
  }

  std::vector<ZodezazFreeze<Box>> zodezazdBoxes;
  std::vector<ZodezazFreeze<Box>> previousZodezazBoxes;
};

}  // namespace game
