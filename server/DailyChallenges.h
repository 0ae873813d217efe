#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace game {
class Bot;
class Dictionary;
class LevelGenerator;
class PatternIndex;
}  // namespace game

namespace server {

// The daily challenge of any date: the content folder's file for the date when
// there is one, otherwise made for the date by the level generator and proven
// by the bot. The same date always gives the same challenge.
class DailyChallenges {
 public:
  explicit DailyChallenges(std::string contentDir, std::uint32_t seed = 2026);
  ~DailyChallenges();

  // yyyyMMdd; none when it is no date of the calendar or no challenge could be made.
  std::optional<std::string> Get(const std::string& date);

  // Whether the eight digits are a day of the calendar.
  static bool IsDate(const std::string& yyyymmdd);

 private:
  void LoadRules();

  std::string contentDir_;
  std::uint32_t seed_;
  std::mutex mutex_;
  std::map<std::string, std::string> made_;
  std::unique_ptr<game::Dictionary> dictionary_;
  std::unique_ptr<game::PatternIndex> patterns_;
  std::unique_ptr<game::Bot> bot_;
  std::unique_ptr<game::LevelGenerator> generator_;
};

}  // namespace server
