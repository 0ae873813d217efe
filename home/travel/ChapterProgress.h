#pragma once
#include <optional>
#include <string>
#include <vector>

#include "home/travel/Reward.h"

namespace game {

// A reward waiting to be granted, and its bigger form for watching a rewarded video.
struct WaitingReward {
  Reward reward;
  std::optional<Reward> upgrade;
};

// The player's place in the current chapter, as the travel bar draws it: one segment per level
// of the chapter (one more in a long chapter, whose end mark is double wide), a checkpoint every
// fifth level from level 15 on, a banner that counts down to the next flight or reward.
struct ChapterProgress {
  int currentLevel = 1;
  // Levels in the chapter, and the current level's place in it (0 on its first level).
  int levels = 0;
  int inChapter = 0;

  // From the chapter arithmetic over the shipped locations and the location shown last.
  static ChapterProgress Current();

  enum class Mark { Segment, Checkpoint, EndHidden, End, EndDoubleWide };

  bool IsLong() const { return levels >= 50; }
  int Segments() const { return levels + (IsLong() ? 1 : 0); }
  // The finished level was the chapter's last: the next step is a flight.
  bool IsLastChapterLevelComplete() const { return inChapter == levels; }
  // The bar value for the current level.
  int SegmentPlayerIsOn() const;
  // How far the bar starts behind before the level-complete celebration moves it on.
  int SegmentsToGoBack() const;
  // Checkpoints show from level 15 on.
  bool ChapterContainsCheckPoints() const { return currentLevel > 14; }
  bool IsLevelACheckPoint(int level) const { return level % 5 == 0 && currentLevel > 14; }
  // The marks of the bar from left to right; none when the chapter has no segments.
  std::vector<Mark> Marks() const;
  // "NEXT FLIGHT IN 3 Levels" or "NEXT REWARD IN 1 Level"; with current false, the text as it
  // read before the last step forward.
  std::string BannerText(bool current) const;

  // The reward of finishing `level`: the remote list's entry for it (an end-of-chapter reward),
  // else from level 15 on every fifth level's checkpoint coins, with more coins for a video.
  std::optional<WaitingReward> RewardFor(int level, const std::vector<Reward>& remote, int checkpointCoins,
                                         int checkpointVideoCoins) const;
};

}  // namespace game
