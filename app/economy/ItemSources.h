#pragma once

namespace game {

// What callers pass as the source of an item change: the "source" of a gain, or the
// suffix of a spend's event name.
struct ItemSources {
  static constexpr const char* CASH_PURCHASE = "cashPurchase";
  static constexpr const char* COIN_PURCHASE = "coinPurchase";
  static constexpr const char* REWARD = "reward";
  static constexpr const char* FRESH_INSTALL_GRANT = "freshInstallGrant";
  static constexpr const char* DAILY_CHALLENGE_REWARD = "dailyChallengeReward";
  static constexpr const char* MID_CHAPTER_REWARD = "inChapterReward";
  static constexpr const char* END_CHAPTER_REWARD = "chapterReward";
  static constexpr const char* USING = "used";
  static constexpr const char* LIVEOPS = "liveop";
  static constexpr const char* DAILY_REWARDED_VIDEO = "dailySuitcase_RV";
  // Items won in a mission.
  static constexpr const char* MISSION_AWARD = "missionAward";
};

}  // namespace game
