/*
 * Gives the ad enums their names and builds the record that describes one ad slot.
 */
#include "app/ads/Ad.h"

#include <utility>

namespace game {

const char* ToString(AdId id) {
  switch (id) {
    case AdId::AdNotFound:
      return "AdNotFound";
    case AdId::Interstitial:
      return "Interstitial";
    case AdId::RV:
      return "RV";
    case AdId::Banner:
      return "Banner";
    case AdId::MRect:
      return "MRect";
  }
  // Reached only by a number cast to the enum that matches no member. With no default label above,
  // a compiler can warn when a new member lacks its case.
  return "AdNotFound";
}

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Reward:
      return "Reward";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Error:
      return "Error";
    case AdFormat::MRect:
      return "MRect";
  }
  return "Error";
}

// Five arguments are plain strings, so the compiler cannot catch a swapped pair: tag comes before
// id, iOS before Android, and the test id last.
Ad::Ad(AdId slot, game::AdFormat adFormat, std::string tagiOS, std::string iOS, std::string tagAndroid,
       std::string android, std::string test)
    : AdID(slot),
      AdFormat(adFormat),
      tag_iOS(std::move(tagiOS)),
      iOS_PlacementID(std::move(iOS)),
      tag_Android(std::move(tagAndroid)),
      Android_PlacementID(std::move(android)),
      Test_PlacementID(std::move(test)) {}

// Both ids are empty, so GetID gives an empty text, while GetTag still gives "Android".
Ad Ad::NotFound() { return Ad(AdId::AdNotFound, game::AdFormat::Error, "iOS", "", "Android", "", ""); }

std::string Ad::PrintInfo() const {
  return std::string(ToString(AdID)) + "\n" + ToString(AdFormat) + "\n" + Android_PlacementID + "\n";
}

}  // namespace game
