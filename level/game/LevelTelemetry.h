#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// One turn of the level's telemetry: its number from 1 and the points it scored.
struct TelemetryTurn {
  int turnNumber = 0;
  int amountScored = 0;
};

// The per-level telemetry record sent to the level service when the level ends.
struct BetaLevelData {
  std::string version_sortable;
  int levelNumber = 0;
  int cardsRemaining_count = 0;
  std::string levelEndResult;
  int cardsRemaining_count_whenScoreMet = 0;
  int score = 0;
  std::vector<TelemetryTurn> turnData;

  // The JSON body, members in the record's order; every text is JSON-encoded.
  std::string ToJson() const;
};

// The game manager's telemetry: records the turns while a record is present and sends it
// once. Without a record every operation does nothing.
class LevelTelemetry {
 public:
  // The service's path, on the configured "levelAuthoring" host.
  static constexpr const char* kPath = "/vorna3_betaLevels/levelEnd.php";
  // The level service takes bodies up to 1 MiB; a longer record is dropped, never cut.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;
  // More turns than any deck and its continues can give; later ones are not recorded.
  static constexpr std::size_t kMaxTurns = 4096;
  static constexpr double kTimeoutSeconds = 15;

  // A record for the level when the configuration asks for level telemetry
  // ("features"/"levelTelemetry"), else none.
  static std::optional<BetaLevelData> MakeRecord(int levelNumber);

  void UpdateTurnData(int score);
  void SetCardCountWhenScoreComplete(int cardsRemaining);
  void UndoTurn();
  void UndoScoreCompleteCount();
  // Fills the end summary and sends the record with a PUT; the answer (or the failure) is
  // logged and nothing waits for it. Sends at most once.
  void Send(const std::string& endResult, int cardsRemaining, int score);

  std::optional<BetaLevelData> betaLevelData;
  int turnNum = 0;
  bool scoreGoalWasCompletedLastTurn = false;

 private:
  bool sent_ = false;
};

}  // namespace game
