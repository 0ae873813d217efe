/*
 * Records the turns of a level and sends them once, as JSON, to the configured service. While
 * betaLevelData is empty, recording and sending do nothing. Turns are added and undone like a
 * stack, with turnNum following along, and a flag remembers whether the latest turn met the score
 * goal, so that undoing it also takes back the card count noted then.
 */
#include "level/game/LevelTelemetry.h"

#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/WebRequest.h"

namespace game {

namespace {
constexpr const char* kVersion = "1.0.0";
// An answer reaches the log as a short prefix only.
constexpr std::size_t kMaxLoggedAnswer = 120;
}  // namespace

std::string BetaLevelData::ToJson() const {
  // An ordered object keeps the members in the record's order.
  nlohmann::ordered_json json;
  json["version_sortable"] = version_sortable;
  json["levelNumber"] = levelNumber;
  json["cardsRemaining_count"] = cardsRemaining_count;
  json["levelEndResult"] = levelEndResult;
  json["cardsRemaining_count_whenScoreMet"] = cardsRemaining_count_whenScoreMet;
  json["score"] = score;
  // Set even without turns, so the member is sent as an empty array instead of being absent.
  json["turnData"] = nlohmann::ordered_json::array();
  for (const TelemetryTurn& turn : turnData)
    json["turnData"].push_back({{"turnNumber", turn.turnNumber}, {"amountScored", turn.amountScored}});
  // Writes compact JSON. Bytes that are not valid UTF-8 are replaced, where the default handler
  // would throw.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<BetaLevelData> LevelTelemetry::MakeRecord(int levelNumber) {
  // Off unless the configuration turns it on, since an absent setting reads as 0.
  if (platform::ServiceConfig::Number("/features/levelTelemetry", 0) == 0) return std::nullopt;
  BetaLevelData record;
  record.version_sortable = kVersion;
  record.levelNumber = levelNumber;
  return record;
}

void LevelTelemetry::UpdateTurnData(int score) {
  if (!betaLevelData) return;
  if (betaLevelData->turnData.size() >= kMaxTurns) return;
  ++turnNum;
  betaLevelData->turnData.push_back({turnNum, score});
  // A new turn clears the flag, so the goal must be reported after its own turn is added;
  // otherwise an undo of that turn would keep the card count.
  scoreGoalWasCompletedLastTurn = false;
}

void LevelTelemetry::SetCardCountWhenScoreComplete(int cardsRemaining) {
  // A count above 0 means the goal was already met, and the first count stands until it is undone.
  if (!betaLevelData || betaLevelData->cardsRemaining_count_whenScoreMet > 0) return;
  scoreGoalWasCompletedLastTurn = true;
  betaLevelData->cardsRemaining_count_whenScoreMet = cardsRemaining;
}

void LevelTelemetry::UndoTurn() {
  if (!betaLevelData || betaLevelData->turnData.empty()) return;
  betaLevelData->turnData.pop_back();
  --turnNum;
  if (scoreGoalWasCompletedLastTurn) UndoScoreCompleteCount();
}

void LevelTelemetry::UndoScoreCompleteCount() {
  if (betaLevelData && betaLevelData->cardsRemaining_count_whenScoreMet > 0)
    betaLevelData->cardsRemaining_count_whenScoreMet = 0;
}

void LevelTelemetry::Send(const std::string& endResult, int cardsRemaining, int score) {
  if (!betaLevelData || sent_) return;
  // Set before the size and host checks, so a record refused by them is not tried again by a later
  // call.
  sent_ = true;
  betaLevelData->levelEndResult = endResult;
  betaLevelData->cardsRemaining_count = cardsRemaining;
  betaLevelData->score = score;
  // Built only after the end values are filled in, as the text is a snapshot of the record.
  std::string body = betaLevelData->ToJson();
  if (body.size() > kMaxBodyBytes) {
    engine::Debug::LogWarning("Level telemetry of " + std::to_string(body.size()) +
                              " bytes is over the service's limit; not sent");
    return;
  }
  const std::string host = platform::ServiceConfig::Host("levelAuthoring");
  if (host.empty()) {
    engine::Debug::LogWarning("Level telemetry not sent: no level service is configured");
    return;
  }
  std::shared_ptr<platform::WebRequest> request =
      platform::WebRequest::Put(host + kPath, std::move(body), "application/json", kTimeoutSeconds);
  // Not a routine of the scene: the level's end often leaves the scene at once, and the
  // answer is still logged then. Nothing is retried, and play never waits for it.
  std::weak_ptr<platform::WebRequest> weak = request;
  // The callback holds the request weakly, since a shared pointer stored inside the request would
  // keep it alive through itself.
  request->OnCompleted([weak] {
    const std::shared_ptr<platform::WebRequest> answer = weak.lock();
    if (!answer) return;
    if (answer->result() == platform::WebResult::Success) {
      engine::Debug::Log("RETURN RESULT " + answer->text().substr(0, kMaxLoggedAnswer));
    } else {
      engine::Debug::LogWarning("Level telemetry not sent: " + answer->error().substr(0, kMaxLoggedAnswer));
    }
  });
}

}  // namespace game
