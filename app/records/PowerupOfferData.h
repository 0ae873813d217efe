#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace game {

// One offered bundle of a power-up offer.
struct OfferBundle {
  int PowerupCount = 0;
  int CoinCount = 0;
  std::string BundleId;
  std::string PercentOff;
  std::string HeaderText;
  std::string DescriptionLine1;
  std::string DescriptionLine2;
};
VORNA_JSON(OfferBundle, PowerupCount, CoinCount, BundleId, PercentOff, HeaderText, DescriptionLine1,
           DescriptionLine2)

// The power-up offers (remote "powerupOffer").
struct PowerupOfferData {
  bool IsActive = false;
  int LevelRequirement = 0;
  int DaysCooldown = 0;
  std::vector<OfferBundle> Bundles;
};
VORNA_JSON(PowerupOfferData, IsActive, LevelRequirement, DaysCooldown, Bundles)

}  // namespace game
