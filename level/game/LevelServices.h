#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/records/DailyChallengeEndData.h"
#include "board/BoardServices.h"

namespace game {

class PlayerData;

// Where the game scene reaches the player's state, the economy and the application's other
// services: each entry goes through the economy or the service in place, and answers from the
// stored settings while none runs. Remote values come from AppAnalytics.
class LevelServices {
 public:
  // The player's current level, through the player's data (1 when absent or below 1).
  static int CurrentLevel();
  static void SetCurrentLevel(int level);
  // The mode of the level the app started (normal until the daily challenge sets it).
  static GameModes mode;
  // Level JSON downloaded for a daily challenge or a test level; empty for a shipped level.
  static std::string downloadedLevelData;
  // The player's Revaved bonus level rises by one after a win (through the economy).
  static void LevelUpRevavedBonus();
  // The player's stored state, read and written through its properties (the economy's when
  // it runs).
  static PlayerData& Player();
  // The player's hearts change, within 0 and 5: through the economy's hearts, else in the
  // stored state, where a loss first resets the Revaved bonus level and uses up the current
  // level's first attempt, and the next heart's time starts below 5 when asked.
  static void AdjustHearts(int amount, bool startTimer);
  // Coins credited to the player through the economy (the game-scene suitcase reward).
  static void AddCoins(int coins, const std::string& source);
  // The running daily challenge's end record, whether the player quit it, and the keys it
  // earned for the calendar to collect (the calendar reads the same record and keys).
  static DailyChallengeEndData dailyChallengeEndData;
  static bool& quittingDaily;
  static int keysEarned;
  // The id of the live event in progress, none without one: the live event's manager's answer
  // (a check that expires an event past its end).
  static std::optional<int> LiveEventInProgress();
  // Opens the store from the game scene for the entry point of the store-visit analytics: the
  // way the scene in front registered, else the "Store" scene over it when the game has it.
  static void OpenStore(const std::string& entryPoint);
  // Clears the mode, the downloaded level and the daily records.
  static void Reset();

  // The player's Revaved bonus level (0 to 3).
  static int RevavedBonus();
};

// The developers' debug switch and pages as the level reaches them: the debug manager of
// the developer tools sets the hook while it exists.
class DebugPages {
 public:
  // The stored flag "Db_IsEnabled" (false when absent).
  static bool IsDebugModeOn();
  // Opens a developer page by class name through the hook, else says there is none.
  static void OpenPage(const std::string& page);
  static std::function<void(const std::string& page)> openPage;
};

}  // namespace game
