/*
 * Converts the player's event progress to and from JSON text, under the same size and depth limits
 * as the event definition nested in it. A rejected text yields no progress at all, not a partly
 * filled one.
 */
#include "daily/liveevent/LiveEventProgress.h"

#include <exception>

namespace game {

std::optional<LiveEventProgress> LiveEventProgress::FromText(const std::string& text, std::string* why) {
  std::string reason;
  const std::optional<engine::Json> json =
      engine::ParseJson(text, &reason, {LiveEventData::kMaxTextBytes, LiveEventData::kMaxDepth});
  LiveEventProgress progress;
  if (json) {
    try {
      progress = json->get<LiveEventProgress>();
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  // The checks need a clean parse first. The nested definition must pass Problem too, so one bad
  // number in it, such as a negative coin_reward, rejects the whole progress.
  if (reason.empty()) {
    if (progress.CurrentProgress < 0 || progress.MaxProgress < 0 || progress.LevelCount < 0)
      reason = "a count is negative";
    else if (progress.EndTime.size() > 32 || progress.Status.size() > 32)
      reason = "a text is too long";
    else if (std::optional<std::string> problem = progress.CurrentEventData.Problem())
      reason = *problem;
  }
  if (!reason.empty()) {
    if (why) *why = reason;
    return std::nullopt;
  }
  return progress;
}

std::string LiveEventProgress::ToText() const { return engine::Json(*this).dump(); }

}  // namespace game
