/*
 * Turns times, level numbers and stored texts handed in by the caller into finished strings and
 * flags. The functions share no state and read neither clock nor storage, so equal inputs give
 * equal results. The lesson check is the one that parses outside text, and it logs a warning when
 * that text does not read.
 */
#include "home/hub/HomeRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr engine::JsonLimits kRemoteLimits{std::size_t{64} << 10, 8};
}  // namespace

HomeRules::GiftTimer HomeRules::GiftTimerText(engine::TimeSpan untilMidnight) {
  // Whole milliseconds, as the countdown reads them.
  const int64_t ms = static_cast<int64_t>(std::llround(untilMidnight.TotalMilliseconds()));
  const engine::TimeSpan left(ms * engine::TimeSpan::TicksPerMillisecond);
  const double seconds = left.TotalSeconds();
  // One second short of 24 hours: the text is free only while practically the whole day is still
  // ahead.
  if (seconds >= 86399) return {"FREE", true};
  if (seconds < 1) return {"0H 0M", false};
  int hours = left.Hours() + 24 * left.Days();
  // The extra minute needs a whole second: 2:10:00.400 gives "2H 10M", 2:10:01 gives "2H 11M".
  int minutes = left.Minutes() + (left.Seconds() >= 1 ? 1 : 0);
  // Rounding up can reach 60, which is carried into the hours so that "4H 60M" does not appear.
  if (minutes >= 60) {
    ++hours;
    minutes = 0;
  }
  return {std::to_string(hours) + "H " + std::to_string(minutes) + "M", false};
}

std::string HomeRules::UnlimitedHeartsText(engine::TimeSpan left) {
  // The fraction is dropped: 90 seconds reads "1m" and 59 seconds "59s". A span already past reads
  // "0s".
  const double minutes = left.TotalMinutes();
  if (minutes >= 1) return std::to_string(static_cast<int64_t>(minutes)) + "m";
  return std::to_string(std::max(0, left.Seconds())) + "s";
}

std::string HomeRules::OutOfHeartsSentence(const std::string& nextHeartIn) {
  return "Your trip doesn't have to end here.\nYou can wait for " + nextHeartIn +
         "\nor get five lives right now.";
}

std::string HomeRules::BoostPlayText(const std::string& label) {
  return label.empty() ? "PLAY" : "PLAY\n<size=30%>" + label + "</size>";
}

std::string HomeRules::PlayButtonText(int level) { return "LEVEL\n" + std::to_string(level); }

// With an unlock level of 20 the caption says level 21: level 20 is still locked, level 21 is
// open. When the button is hidden, both locked and unlocked stay false.
HomeRules::DailyChallengeLook HomeRules::DailyChallenge(int levelCount, int unlockLevel, int currentLevel,
                                                        const std::optional<std::string>& lastPlayedDate,
                                                        const std::string& today) {
  DailyChallengeLook look;
  // Widened before adding one, so the largest int does not overflow.
  look.unlocksAt = "Unlocks at level " + std::to_string(static_cast<int64_t>(unlockLevel) + 1);
  if (levelCount < unlockLevel) {
    look.shown = false;
    return look;
  }
  look.locked = unlockLevel >= currentLevel;
  look.unlocked = !look.locked;
  // Dates are compared as text, so both must be written in the same format. No stored date counts
  // as not played.
  look.exclamation = look.unlocked && (!lastPlayedDate || *lastPlayedDate != today);
  return look;
}

bool HomeRules::LessonBadgeShown(const std::string& remoteLessons, const std::string& finishedLessons) {
  std::string why;
  const std::optional<engine::Json> lessons = engine::ParseJson(remoteLessons, &why, kRemoteLimits);
  // The order matters: each test makes the next one valid to ask. The reason can be empty when the
  // text parses but has the wrong shape.
  if (!lessons || !lessons->is_object() || !lessons->contains("videoInfos") ||
      !(*lessons)["videoInfos"].is_array()) {
    engine::Debug::LogWarning("HomeSceneCode - the lesson list does not read: " + why);
    return false;
  }
  std::set<std::string> finished;
  if (!finishedLessons.empty()) {
    // A finished list that does not read counts as empty, so each active lesson is then taken as
    // unwatched.
    const std::optional<engine::Json> list = engine::ParseJson(finishedLessons, &why, kRemoteLimits);
    if (list && list->is_array()) {
      for (const engine::Json& name : *list)
        if (name.is_string()) finished.insert(name.get<std::string>());
    } else {
      engine::Debug::LogWarning("HomeSceneCode - the stored finished lessons do not read");
    }
  }
  // A malformed entry is skipped without spoiling the rest, and the first active, unfinished file
  // name settles the answer.
  for (const engine::Json& lesson : (*lessons)["videoInfos"]) {
    if (!lesson.is_object()) continue;
    const auto active = lesson.find("Active");
    const auto file = lesson.find("FileName");
    if (active == lesson.end() || !active->is_boolean() || !active->get<bool>()) continue;
    if (file == lesson.end() || !file->is_string()) continue;
    if (!finished.count(file->get<std::string>())) return true;
  }
  return false;
}

std::string HomeRules::PackedLocalTime(engine::DateTime utc) {
  // The top bit makes the signed value negative: 1 tick becomes -9223372036854775807.
  const uint64_t packed = static_cast<uint64_t>(utc.Ticks()) | (uint64_t{1} << 63);
  return std::to_string(static_cast<int64_t>(packed));
}

}  // namespace game
