/*
 * Numbers the game's tuning values and ties each number to its member name, both for the two
 * lookup functions and for JSON. The lookups use a table of their own in the .cpp, separate from
 * the JSON list below, so a new member needs a row in both.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace game {

// The tuning values. The nine item members share their names and numbers with ItemIDs,
// so an item's coin cost is looked up by the item's member name.
enum class GameValueIds : int {
  // Every member has an explicit number, so the order of the lines carries no meaning and a line
  // can be moved without changing a value.
  ZodezazShield = 3,
  LookAhead = 0,
  Revaved = 2,
  FirstClass = 1,
  // The numbering skips 101, just as ItemIDs does.
  Undo = 100,
  WildCard = 102,
  TripleWord = 103,
  Fan = 104,
  Hammer = 105,
  // From here on the members are not items, and their numbers do not occur in ItemIDs.
  StartingCoins = 200,
  CoinsPerExtraCard = 202,
  ValueExtraCards = 203,
  ValueRefillHearts = 204,
  RevealDailyReward = 207,
  // The starting amounts do not follow the items' numbers: LookAhead is 0 but its starting amount
  // is 210, so go by name and not by arithmetic. 214 is not used.
  StartingLookAhead = 210,
  StartingFirstClass = 211,
  StartingRevaved = 212,
  StartingUndo = 213,
  StartingWildCard = 215,
  StartingTripleWord = 216,
  StartingFan = 217,
  StartingZodezazShield = 218,
  DailyChallengeUnlockCost = 219,
  DailyChallengeUnlockLevel = 220,
  // Lies outside the 200 and 300 ranges of its neighbours, so a range check on the number would
  // miss it.
  RevavedBonusUnlock = 33,
  MissionsStartLevel = 300,
  // Belongs with the starting amounts above, though its number comes after the daily challenge
  // values.
  StartingHammer = 221,
  ChapterCheckpointRewards = 301,
  ChapterCheckpointRVRewards = 302,
};

// The member name; empty for a number that is no member.
std::string GameValueIdsName(GameValueIds id);
// Needs the exact member name, case included; any other text gives nullopt.
std::optional<GameValueIds> GameValueIdsFromName(const std::string& name);

// Writes each row from the member alone, so its JSON text is the member's spelling and renaming a
// member changes that text. The macro is undefined after the list to keep it out of the files that
// include this header.
#define VORNA_GAME_VALUE_NAME(m) \
  { GameValueIds::m, #m }
VORNA_JSON_ENUM(GameValueIds, {VORNA_GAME_VALUE_NAME(ZodezazShield),
                               VORNA_GAME_VALUE_NAME(LookAhead),
                               VORNA_GAME_VALUE_NAME(Revaved),
                               VORNA_GAME_VALUE_NAME(FirstClass),
                               VORNA_GAME_VALUE_NAME(Undo),
                               VORNA_GAME_VALUE_NAME(WildCard),
                               VORNA_GAME_VALUE_NAME(TripleWord),
                               VORNA_GAME_VALUE_NAME(Fan),
                               VORNA_GAME_VALUE_NAME(Hammer),
                               VORNA_GAME_VALUE_NAME(StartingCoins),
                               VORNA_GAME_VALUE_NAME(CoinsPerExtraCard),
                               VORNA_GAME_VALUE_NAME(ValueExtraCards),
                               VORNA_GAME_VALUE_NAME(ValueRefillHearts),
                               VORNA_GAME_VALUE_NAME(RevealDailyReward),
                               VORNA_GAME_VALUE_NAME(StartingLookAhead),
                               VORNA_GAME_VALUE_NAME(StartingFirstClass),
                               VORNA_GAME_VALUE_NAME(StartingRevaved),
                               VORNA_GAME_VALUE_NAME(StartingUndo),
                               VORNA_GAME_VALUE_NAME(StartingWildCard),
                               VORNA_GAME_VALUE_NAME(StartingTripleWord),
                               VORNA_GAME_VALUE_NAME(StartingFan),
                               VORNA_GAME_VALUE_NAME(StartingZodezazShield),
                               VORNA_GAME_VALUE_NAME(DailyChallengeUnlockCost),
                               VORNA_GAME_VALUE_NAME(DailyChallengeUnlockLevel),
                               VORNA_GAME_VALUE_NAME(RevavedBonusUnlock),
                               VORNA_GAME_VALUE_NAME(MissionsStartLevel),
                               VORNA_GAME_VALUE_NAME(StartingHammer),
                               VORNA_GAME_VALUE_NAME(ChapterCheckpointRewards),
                               VORNA_GAME_VALUE_NAME(ChapterCheckpointRVRewards)})
#undef VORNA_GAME_VALUE_NAME

}  // namespace game
