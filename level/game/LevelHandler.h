#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/BackgroundImageData.h"
#include "board/Level.h"
#include "engine/core/AsyncOperation.h"

namespace game {

// The remote replacements of shipped levels (remote value "LevelOverrides"): for apps of at
// least minAppVersionRequired, each level replaces the shipped level of its levelNumber.
struct LevelOverrides {
  std::string minAppVersionRequired;
  std::vector<Level> levelOverrides;

  LevelOverrides() = default;
  // Reads the remote text; what does not read leaves the record empty, with a log line (a
  // level of the list that does not read is skipped alone).
  explicit LevelOverrides(const std::string& overrideData);
};

enum class OverrideStatus { NotChecked = 0, Allowed = 1, NotAllowed = 2 };

// A level load that finishes on the main thread: the level, or none with the reason.
class LevelLoad : public engine::AsyncOperation {
 public:
  std::string address;
  std::optional<Level> level;
  std::string error;
};

// Where levels come from: the shipped level assets ("level" and the number), remote overrides
// of them, and the chapter arithmetic that places the current level among the travel locations.
class LevelHandler {
 public:
  // Read once per run, at the first load.
  static std::optional<LevelOverrides> levelOverrides;
  static OverrideStatus overrideStatus;

  // Whether a level asset exists at the address, answered on the main thread at its next
  // update: as a bool; as the asset's location (empty when none); as a bool with the shipped
  // level's play-button label (empty when the asset or its label is missing).
  static void CheckForLevel(const std::string& levelId, std::function<void(bool)> callback);
  static void CheckForLevel(const std::string& levelId, std::function<void(const std::string&)> callback);
  static void CheckForLevel(const std::string& levelId,
                            std::function<void(bool, const std::string&)> callback);

  // The level at the address ("level12"): an allowed override at once, before this returns,
  // else the shipped asset on a later frame. Each answer is a copy of its own, so what a game
  // scene writes into its level never reaches the next one. A missing or unreadable level is
  // answered as none, with a log line.
  static void LoadLevelData(const std::string& levelLocation,
                            std::function<void(std::optional<Level>)> callback);
  // The same, for a routine to co_await.
  static std::shared_ptr<LevelLoad> LoadLevel(const std::string& levelLocation);

  // Allowed when the app's version is at least the overrides' minAppVersionRequired.
  static void CheckOverrideStatus();
  // Dotted versions of two to four whole parts; a missing part counts lower than any present
  // one. None when either does not read.
  static std::optional<int> CompareVersions(const std::string& a, const std::string& b);

  // The number of shipped levels.
  static void GetLevelCount(std::function<void(int)> callback);
  static int GetCurrentLevel();

  // The chapter arithmetic over the shipped location list (highest MinLevel first), the
  // current level and the location whose arrival the home screen last showed
  // ("displayedChanged").
  static int GetStartOfCurrentChapter();
  static std::optional<BackgroundImageData> GetNextChapterData();
  // 0 in the last location, which has no next chapter.
  static int GetStartLevelOfNextChapter();
  // Negative in the last location: callers treat "no next chapter" on its own.
  static int GetHowManyLevelsInCurrentChapter();
  static int GetLevelInChapterPlayerIsOn();

  // The same arithmetic over any list, level and shown location.
  static int StartOfChapter(const std::vector<BackgroundImageData>& list, int cur, const std::string& shown);
  static std::optional<BackgroundImageData> NextChapter(const std::vector<BackgroundImageData>& list, int cur,
                                                        const std::string& shown);

  // The shipped location list, read once.
  static const std::vector<BackgroundImageData>& Locations();
};

}  // namespace game
