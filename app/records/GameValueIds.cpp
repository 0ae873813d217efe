/*
 * Turns tuning value ids into their member names and back by searching one table from the top, so
 * both directions agree. A member without a row there has an empty name and cannot be found by
 * name.
 */
#include "app/records/GameValueIds.h"

#include <utility>

namespace game {
namespace {
// The member's own spelling becomes its text, so a row cannot pair a value with another member's
// name.
#define NAME(m) \
  { GameValueIds::m, #m }
constexpr std::pair<GameValueIds, const char*> kNames[] = {
    NAME(ZodezazShield),
    NAME(LookAhead),
    NAME(Revaved),
    NAME(FirstClass),
    NAME(Undo),
    NAME(WildCard),
    NAME(TripleWord),
    NAME(Fan),
    NAME(Hammer),
    NAME(StartingCoins),
    NAME(CoinsPerExtraCard),
    NAME(ValueExtraCards),
    NAME(ValueRefillHearts),
    NAME(RevealDailyReward),
    NAME(StartingLookAhead),
    NAME(StartingFirstClass),
    NAME(StartingRevaved),
    NAME(StartingUndo),
    NAME(StartingWildCard),
    NAME(StartingTripleWord),
    NAME(StartingFan),
    NAME(StartingZodezazShield),
    NAME(DailyChallengeUnlockCost),
    NAME(DailyChallengeUnlockLevel),
    NAME(RevavedBonusUnlock),
    NAME(MissionsStartLevel),
    NAME(StartingHammer),
    NAME(ChapterCheckpointRewards),
    NAME(ChapterCheckpointRVRewards),
};
#undef NAME
}  // namespace

std::string GameValueIdsName(GameValueIds id) {
  for (const auto& [value, name] : kNames)
    if (value == id) return name;
  // Reached for a number cast to the enum without being a member, such as 101.
  return {};
}

std::optional<GameValueIds> GameValueIdsFromName(const std::string& name) {
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  // The match is exact, case included: "undo" finds nothing.
  return std::nullopt;
}

}  // namespace game
