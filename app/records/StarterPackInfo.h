#pragma once
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "engine/core/Json.h"

namespace game {

// The starter-pack offer (remote "starter_pack").
struct StarterPackInfo {
  std::string popupHeaderText;
  // The part before its first ":" is also the offer's badge prefix.
  std::string timeLeftFormat;
  std::string bundleName;
  std::string badgeText;
  // An HTML colour text, such as "#2E86AB".
  std::string bundleBackColor;
  int showAfterLevel = 0;
  int cooldownTimeHours = 0;
  int expiresAfterXDays = 0;
  std::string iOSProductID;
  std::string googleProductID;
  std::vector<RewardInfo> bundleItems;

  // The count of the first entry of that item; 0 when there is none.
  int GetItemCount(ItemIDs itemID) const;
};
VORNA_JSON(StarterPackInfo, popupHeaderText, timeLeftFormat, bundleName, badgeText, bundleBackColor,
           showAfterLevel, cooldownTimeHours, expiresAfterXDays, iOSProductID, googleProductID, bundleItems)

}  // namespace game
