/*
 * Turns the location list and the player's level into the data shown on the chapter cards. Each
 * chapter's end is read from the start of the next one, so the list is sorted by MinLevel before
 * the single pass that fills the cards.
 */
#include "home/travel/TravelogueCards.h"

#include <algorithm>
#include <cctype>

namespace game {

std::vector<TravelogueCards::Card> TravelogueCards::For(std::vector<BackgroundImageData> locations,
                                                        int currentLevel) {
  // The list came in by value, so sorting leaves the caller's order alone; equal levels keep their
  // given order.
  std::stable_sort(
      locations.begin(), locations.end(),
      [](const BackgroundImageData& a, const BackgroundImageData& b) { return a.MinLevel < b.MinLevel; });
  std::vector<Card> cards;
  for (std::size_t i = 1; i < locations.size(); ++i) {
    const BackgroundImageData& where = locations[i];
    if (where.BackgroundID == "Placeholder") break;
    const bool last = i + 1 == locations.size();
    // With starts at 16 and 26 the first card reads "Levels 16 - 25" and is current for levels 16
    // to 25.
    const int nextMinLevel = last ? -1 : locations[i + 1].MinLevel;
    Card card;
    card.chapter = static_cast<int>(i);
    card.backgroundId = where.BackgroundID;
    card.name = where.LocationName;
    card.subtitle = where.LocationSubTitle;
    // A last chapter without a next one is open-ended: it is current once reached.
    card.levels = "Levels " + std::to_string(where.MinLevel) +
                  (last ? std::string("+") : " - " + std::to_string(nextMinLevel - 1));
    card.locked = currentLevel < where.MinLevel;
    card.current = !card.locked && (last || currentLevel < nextMinLevel);
    if (card.locked) card.name = "Unlocks\nLevel\n" + std::to_string(where.MinLevel);
    std::string lower = where.BackgroundID;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    card.thumbnail = "qx_thumb_" + lower;
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace game
