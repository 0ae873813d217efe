#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace game {

// The home screen's display rules, free of any scene: the countdown texts, the daily-challenge
// button's look, the lessons badge and the play button's texts.
class HomeRules {
 public:
  // The daily reward's countdown to the next local midnight: hours (days folded in) and
  // minutes, a started minute counted whole ("5H 0M" at 4:59:30). Free once the day is new.
  struct GiftTimer {
    std::string text;
    bool free = false;
  };
  static GiftTimer GiftTimerText(engine::TimeSpan untilMidnight);

  // Unlimited hearts left: whole minutes "{0}m" from a minute on, else seconds "{0}s".
  static std::string UnlimitedHeartsText(engine::TimeSpan left);
  // The out-of-hearts screen's sentence around the next heart's countdown.
  static std::string OutOfHeartsSentence(const std::string& nextHeartIn);
  // The boost selection's play button: "PLAY", with the level's label under it when it has one.
  static std::string BoostPlayText(const std::string& label);
  // The main play button: "LEVEL" over the number.
  static std::string PlayButtonText(int level);

  // The daily-challenge buttons: hidden when the game has fewer levels than the unlock level,
  // unlocked above it, with the mark while today's challenge is not played.
  struct DailyChallengeLook {
    bool shown = true;
    bool locked = false;
    bool unlocked = false;
    bool exclamation = false;
    std::string unlocksAt;
  };
  static DailyChallengeLook DailyChallenge(int levelCount, int unlockLevel, int currentLevel,
                                           const std::optional<std::string>& lastPlayedDate,
                                           const std::string& today);

  // Whether a lesson of the remote list is active and not yet watched to the end. Both texts
  // come from outside (remote value, stored value): what does not read shows no badge.
  static bool LessonBadgeShown(const std::string& remoteLessons, const std::string& finishedLessons);

  // A local time as the stored starter-offer start: the UTC ticks with the top bit set, as
  // decimal text of the signed 64-bit value.
  static std::string PackedLocalTime(engine::DateTime utc);
};

}  // namespace game
