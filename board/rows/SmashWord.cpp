/*
 * Narrows lists down to the entries a rule allows: words for one random draw, and box indexes
 * returned in full.
 */
#include "board/rows/SmashWord.h"

namespace game {

std::optional<std::string> ChooseSmashWord(const std::vector<std::string>& smashWords,
                                           const std::string& currentReading,
                                           const std::function<bool(const std::string&)>& isListed,
                                           IRandom& random) {
  std::vector<const std::string*> candidates;
  for (const std::string& word : smashWords) {
    if (word.size() != 3 || word == currentReading) continue;
    // An empty isListed skips this test.
    if (isListed && !isListed(word)) continue;
    candidates.push_back(&word);
  }
  if (candidates.empty()) return std::nullopt;
  // The result is used as an index unchecked, so Range must stay below its upper bound.
  const int index = random.Range(0, static_cast<int>(candidates.size()));
  return *candidates[static_cast<std::size_t>(index)];
}

std::vector<int> SpaceBoostCandidates(const std::vector<int>& letterMultipliers,
                                      const std::vector<int>& wordMultipliers) {
  std::vector<int> boxes;
  for (std::size_t i = 0; i < letterMultipliers.size(); ++i) {
    const int word = i < wordMultipliers.size() ? wordMultipliers[i] : 1;
    // Letter multipliers {1, 3, 1} with word multipliers {1, 1, 2} leave only box 0.
    if (letterMultipliers[i] <= 1 && word < 2) boxes.push_back(static_cast<int>(i));
  }
  return boxes;
}

}  // namespace game
