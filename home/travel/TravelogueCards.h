#pragma once
#include <string>
#include <vector>

#include "app/records/BackgroundImageData.h"

namespace game {

// What the travelogue's chapter cards show, from the location list and the player's level: the
// lowest location (the tutorial's) gets no card, the list ends at "Placeholder".
struct TravelogueCards {
  struct Card {
    int chapter = 0;
    std::string backgroundId;
    std::string name;
    std::string subtitle;
    // "Levels 16 - 25"; "Levels 131+" for a last chapter with no next one.
    std::string levels;
    bool locked = false;
    bool current = false;
    // "qx_thumb_" and the id in lower case.
    std::string thumbnail;
  };

  static std::vector<Card> For(std::vector<BackgroundImageData> locations, int currentLevel);
};

}  // namespace game
