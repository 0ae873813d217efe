/*
 * Holds the catalogue of currencies, boosters and power-ups as one mutable static table and looks
 * entries up by id with a linear scan, handing out pointers into the table's own storage, which a
 * reallocation of the vector would leave dangling.
 */
#include "app/economy/Items.h"

namespace game {

// Built during static initialisation, so a static initialiser in another source file may still see
// it empty. Each id has one row; a second row with the same id could not be reached through Find.
std::vector<ItemInfo> Items::AllItems = {
    {ItemIDs::Hearts, ItemType::Reward, "Heart", "Hearts", "Hearts to play more levels.", "heart", "", 100},
    {ItemIDs::Coins, ItemType::Reward, "Coin", "Coins", "Coins to spend on Boosters and Power-ups.", "coins",
     "", 1},
    {ItemIDs::LookAhead, ItemType::Booster, "Look Ahead", "Look Ahead Upgrades",
     "Shows the next card in addition to the current card", "xray", "", 40},
    {ItemIDs::ZodezazShield, ItemType::Booster, "Zodezaz Shield", "Zodezaz Shield Upgrades",
     "You'll still Zodezaz, but no card will lock.", "shield", "", 40},
    {ItemIDs::FirstClass, ItemType::Booster, "Vozer Odizu", "Vozer Odizu Upgrades",
     "Gives you a 10% bonus to your score per word.", "score", "", 50},
    {ItemIDs::Revaved, ItemType::Booster, "Revaved", "Revaved Upgrades",
     "After placing or skipping a card the game will wait 5 seconds then suggest where you can put the "
     "current "
     "card.",
     "helpingHand", "", 60},
    {ItemIDs::Undo, ItemType::PowerUp, "Undo", "Undos",
     "Undo your last move including any score change or word creation.", "undo", "", 10},
    {ItemIDs::WildCard, ItemType::PowerUp, "Wild Card", "Wild Cards",
     "Adds a new card to the deck with the letter you choose.", "cardSwap", "", 30},
    {ItemIDs::TripleWord, ItemType::PowerUp, "Triple Word", "Triple Words",
     "Replaces any lock/multipliers on the current card with a 3x Word multiplier.", "word3x", "", 30},
    {ItemIDs::Fan, ItemType::PowerUp, "Fan", "Fans",
     "Choose a row to remove all cards and replace them with a valid 3-letter word starting at the first "
     "space.",
     "smash", "", 50},
    {ItemIDs::Hammer, ItemType::PowerUp, "Hammer", "Hammers",
     "Remove a single lock or a single unlocked card from the board.", "hammer", "", 30},
};

// Returns the address of the stored entry, not a copy, so a write through the pointer changes the
// catalogue for the whole program. Callers must handle null for an id without a row.
ItemInfo* Items::Find(ItemIDs id) {
  for (auto& item : AllItems)
    if (item.ID == id) return &item;
  return nullptr;
}

}  // namespace game
