#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/cards/RulesRandom.h"

namespace game {

// The fan's new word: drawn uniformly among the three-letter words of the list that the word
// list accepts and that differ from what the row reads now. None when no word qualifies, so a
// fan never leaves a word that cannot score and never redraws without end.
std::optional<std::string> ChooseSmashWord(const std::vector<std::string>& smashWords,
                                           const std::string& currentReading,
                                           const std::function<bool(const std::string&)>& isListed,
                                           IRandom& random);

// Of the row's boxes, those a triple-letter boost may take: letter multiplier at most 1 and
// word multiplier below 2 (their indexes, in row order).
std::vector<int> SpaceBoostCandidates(const std::vector<int>& letterMultipliers,
                                      const std::vector<int>& wordMultipliers);

}  // namespace game
