#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// One level from the level server: the daily challenge of a date for the calendar, or a test
// level by id for the test screen. Run the routine on a component of the caller's scene,
// wrapped in a CoroutineWithData: it produces "success" (the level's text is then in
// LevelServices::downloadedLevelData) or "failed". With popups, a notice shows after a second
// while the server is slow and an alert says what went wrong; the player can always go on.
class LevelDownload {
 public:
  static constexpr double kTimeoutSeconds = 15;
  static constexpr float kNoticeAfterSeconds = 1;
  static constexpr int kNoticeSeconds = 13;
  static constexpr const char* kWaitNotice = "Please wait a moment while we get that level.";

  // A test level by number from the level-authoring service, else the daily challenge of the
  // date given as the number yyyyMMdd.
  static engine::Routine DownloadLevel(bool testLevel, int levelID, bool showPopups, engine::Behaviour* mb);
  // A test level by id, else the daily challenge of the date given as yyyyMMdd, from the level
  // server. The id goes into the address percent-encoded.
  static engine::Routine DownloadLevel(bool testLevel, std::string levelID, bool showPopups,
                                       engine::Behaviour* mb);

  // Whether a downloaded body is a level the game scene's board can play: none when it is,
  // else why not. A daily challenge must carry its date.
  static std::optional<std::string> CheckBody(const std::string& body, bool daily);

 private:
  static engine::Routine Download(std::string url, std::string id, bool daily, bool showPopups,
                                  engine::Ref<engine::Behaviour> mb);
};

}  // namespace game
