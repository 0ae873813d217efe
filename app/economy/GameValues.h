#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/GameValueIds.h"
#include "engine/core/Json.h"

namespace game {

// One tuning value; DictId is the key of its remote override.
struct GameValueInfo {
  GameValueIds ID = GameValueIds::LookAhead;
  int Value = 0;
  std::string DictId;
};
VORNA_JSON(GameValueInfo, ID, Value, DictId)

// The integer tuning values by member name: the built-in list, with the remote
// "GameValues" overrides matched on DictId. Built by the first GetValue, once per run.
class GameValues {
 public:
  // Absent until the first GetValue.
  static std::optional<std::vector<GameValueInfo>> GameValueInfos;

  // The first entry whose member name equals `name` (exact). A name the table lacks is a
  // fault of the caller: logged, and answered with 0.
  static int GetValue(const std::string& name);
  // Does not build the table: false before the first GetValue.
  static bool HasValue(const std::string& name);
  // Forgets the table, so the next GetValue builds it again (tests).
  static void Reset();

 private:
  static void Build();
};

}  // namespace game
