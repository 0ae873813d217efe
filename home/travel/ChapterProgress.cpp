/*
 * Turns LevelHandler's chapter numbers into the travel bar's value, marks and banner text, and
 * picks the reward for a finished level. Current fills a snapshot, and the other methods compute
 * from its fields without changing them, so a new snapshot is needed after the level changes.
 */
#include "home/travel/ChapterProgress.h"

#include "app/economy/ItemSources.h"
#include "level/game/LevelHandler.h"

namespace game {

ChapterProgress ChapterProgress::Current() {
  ChapterProgress progress;
  progress.currentLevel = LevelHandler::GetCurrentLevel();
  progress.levels = LevelHandler::GetHowManyLevelsInCurrentChapter();
  progress.inChapter = LevelHandler::GetLevelInChapterPlayerIsOn();
  return progress;
}

int ChapterProgress::SegmentPlayerIsOn() const {
  return inChapter + (IsLong() && IsLastChapterLevelComplete() ? 1 : 0);
}

// A finished chapter of 50 levels stands at segment 51; going back 2 starts the bar at 49, so it
// passes the hidden end mark in one move.
int ChapterProgress::SegmentsToGoBack() const { return IsLong() && IsLastChapterLevelComplete() ? 2 : 1; }

std::vector<ChapterProgress::Mark> ChapterProgress::Marks() const {
  std::vector<Mark> marks;
  const int segments = Segments();
  if (segments <= 0) return marks;
  // A long chapter reserves two end marks: 50 levels make 51 segments, 49 of them plain, then
  // EndHidden and EndDoubleWide.
  const int plain = IsLong() ? segments - 2 : segments - 1;
  for (int i = 0; i < segments; ++i) {
    if (i < plain) {
      marks.push_back((i + 1) % 5 == 0 && currentLevel >= 15 ? Mark::Checkpoint : Mark::Segment);
    } else if (!IsLong()) {
      marks.push_back(Mark::End);
    } else {
      marks.push_back(i == segments - 1 ? Mark::EndDoubleWide : Mark::EndHidden);
    }
  }
  return marks;
}

std::string ChapterProgress::BannerText(bool current) const {
  // With 20 levels and inChapter 7, the current text counts 3 levels to the reward and the earlier
  // one 4.
  const int level = inChapter - (current ? 0 : 1);
  const int left = levels - level;
  const auto levelWord = [](int n) { return std::string(n == 1 ? "Level" : "Levels"); };
  if (left < 6 || currentLevel < 15) return "NEXT FLIGHT IN " + std::to_string(left) + " " + levelWord(left);
  // Kept within 1..5 also before the chapter's first level.
  const int n = 5 - ((level % 5) + 5) % 5;
  return "NEXT REWARD IN " + std::to_string(n) + " " + levelWord(n);
}

std::optional<WaitingReward> ChapterProgress::RewardFor(int level, const std::vector<Reward>& remote,
                                                        int checkpointCoins, int checkpointVideoCoins) const {
  // The first remote entry for the level wins over a checkpoint and carries no video upgrade. Its
  // source is set on the copy, not in the list.
  for (const Reward& entry : remote) {
    if (entry.levelNum != level) continue;
    WaitingReward waiting{entry, std::nullopt};
    waiting.reward.FirebaseItemSource = ItemSources::END_CHAPTER_REWARD;
    return waiting;
  }
  if (currentLevel < 15 || level % 5 != 0) return std::nullopt;
  Reward coins{level, ItemSources::MID_CHAPTER_REWARD, {RewardInfo(ItemIDs::Coins, checkpointCoins)}};
  Reward video{level, ItemSources::MID_CHAPTER_REWARD, {RewardInfo(ItemIDs::Coins, checkpointVideoCoins)}};
  return WaitingReward{coins, video};
}

}  // namespace game
