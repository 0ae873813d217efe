#pragma once
#include <optional>
#include <string>

#include "app/records/BackgroundImageData.h"
#include "engine/routines/Routine.h"

namespace game {

// The travel locations of the levels and their texts, the "{score}" keyword of level and
// tutorial texts, and the store-review prompt after the levels remote config names.
class AppLocations {
 public:
  // The built-in location list ("Locations"), read at first use, highest MinLevel first.
  static const BackgroundImageList& backgroundList();
  static void SetBackgroundList(BackgroundImageList list);

  // The furthest location the level has reached; empty when none.
  static std::string GetBackgroundID(int currentLevel);
  static std::optional<BackgroundImageData> GetLocation(const std::string& bgID);
  static std::string GetLocationInSentence(const std::string& bgID);
  static std::string GetLocationWelcomeMessage(const std::string& bgID);

  // Every "{score}" becomes the level's score goal; with no level loaded the text comes back
  // as it is, with a log line.
  static std::string TextKeywordReplacer(const std::string& text);

  // After a win: asks for a review when the level just completed is listed in
  // "rate_game_trigger_levels". True when it asked.
  static bool PromptForAppRating();
  static engine::Routine RequestAndroidRating();

  static void Reset();
};

}  // namespace game
