#pragma once
#include <string>

namespace game {

// The game's ad slots; the game creates RV only.
enum class AdId { AdNotFound = 0, Interstitial = 1, RV = 2, Banner = 3, MRect = 4 };
// The kind of an ad; Error marks the record a lookup gives when a slot is missing.
enum class AdFormat { Interstitial = 0, Reward = 1, Banner = 2, Error = 3, MRect = 4 };

// Names as analytics values and log texts carry them ("RV", "Reward").
const char* ToString(AdId id);
const char* ToString(AdFormat format);

// One ad slot, fixed once made: its slot, its format, and per platform a short tag for
// analytics and the ad network's ad unit id. Only the Android pair is used here.
class Ad {
 public:
  Ad(AdId slot, game::AdFormat adFormat, std::string tagiOS, std::string iOS, std::string tagAndroid,
     std::string android, std::string test);
  // The record a lookup answers for a slot that is not in the table.
  static Ad NotFound();

  AdId AdID;
  game::AdFormat AdFormat;

  const std::string& GetID() const { return Android_PlacementID; }
  const std::string& GetTag() const { return tag_Android; }
  // Slot, format and ad unit id, each on its own line.
  std::string PrintInfo() const;

 private:
  std::string tag_iOS;
  std::string iOS_PlacementID;
  std::string tag_Android;
  std::string Android_PlacementID;
  std::string Test_PlacementID;
};

}  // namespace game
