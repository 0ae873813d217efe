#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace game {

// One travel location: the chapter that starts at MinLevel.
struct BackgroundImageData {
  int MinLevel = 0;
  // Also the name of the location's background and pictures.
  std::string BackgroundID;
  std::string LocationName;
  std::string LocationSubTitle;
  std::string LocationDesc;
  std::string WelcomeMsg;
  std::string InSentence;
  std::string Layout;

  // InSentence when it is non-empty, else LocationName.
  std::string GetLocationInSentence() const;
  // Layout is exactly "postCardOnly".
  bool IsPostCardOnlyLayout() const;
};
VORNA_JSON(BackgroundImageData, MinLevel, BackgroundID, LocationName, LocationSubTitle, LocationDesc,
           WelcomeMsg, InSentence, Layout)

// The built-in location list, in descending order of MinLevel (the lookups rely on it).
struct BackgroundImageList {
  std::vector<BackgroundImageData> BackgroundList;
  BackgroundImageList() = default;
};
VORNA_JSON(BackgroundImageList, BackgroundList)

}  // namespace game
