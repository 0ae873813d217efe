#pragma once
#include <optional>
#include <string>

#include "daily/liveevent/LiveEventData.h"
#include "engine/core/Json.h"

namespace game {

// The player's part in a live event, stored whole as JSON text in the player's data
// ("currentEventData"). It stays after the event has ended, until the next enrolment.
struct LiveEventProgress {
  static constexpr const char* kInProgress = "InProgress";
  static constexpr const char* kExpired = "Expired";
  static constexpr const char* kWin = "WIN";

  int OpId = 0;
  int CurrentProgress = 0;  // words collected so far
  int MaxProgress = 0;      // words to collect
  int LevelCount = 0;       // won levels whose words were added
  std::string EndTime;      // local, "MM/dd/yyyy hh:mm:ss tt"
  std::string Status;       // InProgress, Expired or WIN
  LiveEventData CurrentEventData;
  // A won event's coins were granted. Kept with the progress (and its cloud copy), so a win whose
  // claim was cut off is claimed at the next visit, and a claimed one never again.
  bool PrizeClaimed = false;

  // A stored text; none with the reason when it does not parse or holds numbers out of range.
  static std::optional<LiveEventProgress> FromText(const std::string& text, std::string* why);
  std::string ToText() const;
  bool operator==(const LiveEventProgress&) const = default;
};
VORNA_JSON(LiveEventProgress, OpId, CurrentProgress, MaxProgress, LevelCount, EndTime, Status,
           CurrentEventData, PrizeClaimed)

}  // namespace game
