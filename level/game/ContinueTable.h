#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// The out-of-cards offer's rules, free of any scene: how many cards a coin continue adds on
// this showing, whether rewarded videos are offered, and the day key of a daily challenge.
class ContinueTable {
 public:
  // Cards every coin continue adds on top of the table's entry.
  static constexpr int kDefaultExtraCards = 5;
  // The most cards one table entry may add; a larger remote value is refused with the table.
  static constexpr int kMaxEntry = 100;
  // Rewarded videos are offered only while the table adds at most this many cards.
  static constexpr int kMaxEntryWithVideos = 4;

  // A remote table: a JSON array of {"continue_card_count": n}. Empty when the text is not
  // one (or holds a count below 0 or above kMaxEntry), with a log line.
  static std::vector<int> Parse(const std::string& json, const std::string& key);
  // The built-in table: the daily challenge's, and the normal levels' when their remote one
  // is missing or unreadable (an empty table would leave the offer without a count).
  static const std::vector<int>& BuiltIn();
  // The remote table of the key, or the built-in one.
  static std::vector<int> Read(const std::string& remoteText, const std::string& key);

  struct Step {
    int index = 0;   // the entry used by this showing
    int stored = 0;  // what the showing stores for the next one
    int entry = 0;   // the table's cards at index
  };
  // A normal level: the first showing since a win (nothing stored) uses entry 0, every later
  // one the next entry, staying on the last. A stored value outside the table reads as the
  // nearest end of it.
  static Step Normal(std::optional<int> storedLosses, const std::vector<int>& table);
  // A daily challenge: the larger of the challenge's continues and the day's stored count is
  // the index; the day moves on by one while below the last entry, and the advanced count is
  // stored for both.
  static Step Daily(int numOfContinues, std::optional<int> dayCount, const std::vector<int>& table);

  // The video offer applies while a video is ready, the offer has not ended, the table adds
  // few cards and the switch reads exactly "true".
  static bool VideoOfferApplies(bool adReady, bool ended, int cardsToAdd, const std::string& switchText);

  // The stored key of a challenge day's continues: year, English month abbreviation and day
  // without a leading zero ("20240307" gives "2024Mar7"); the same on every device language,
  // so a language change keeps the count. None for text that is no yyyyMMdd date.
  static std::optional<std::string> DailyKey(const std::string& yyyyMMdd);
};

}  // namespace game
