#pragma once
#include <optional>
#include <string>

#include "app/records/ItemIDs.h"

namespace game {

// What the economy reads of the level being played.
struct PlayedLevel {
  std::optional<int> levelNumber;
  int levelId = 0;
  int levelVersion = 0;
  // yyyyMMdd for a daily challenge, empty for a main level.
  std::string dailyChallengeDate;
  // The score goal ("{score}" in the level's texts).
  int winCondition_score = 0;
};

// Where the economy reaches the level in play. The level layer sets the real one when the
// game scene is built; until then there is no level, the mode is normal and uses go unrecorded.
class ILevelInPlay {
 public:
  virtual ~ILevelInPlay() = default;
  // None outside a level.
  virtual std::optional<PlayedLevel> Current() const = 0;
  // The app was started on a daily challenge.
  virtual bool DailyMode() const = 0;
  // Adds to the level-end record's count of the item's free mission uses.
  virtual void AddToUnlimitedUsed(ItemIDs id, int amount) = 0;
  // Clears the game scene's mark that a power-up offer is showing (and rewrites its coin texts
  // when asked); nothing where the scene has no such mark.
  virtual void TogglePowerupDisplayed(bool /*updateCoinText*/) {}
};

class LevelInPlay {
 public:
  static ILevelInPlay& Get();
  // Not owned; null goes back to no level.
  static void Set(ILevelInPlay* level);
};

}  // namespace game
