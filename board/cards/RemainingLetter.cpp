/*
 * Holds the count as a number but the letter only in its text label, and redraws the count after
 * each change.
 */
#include "board/cards/RemainingLetter.h"

#include <limits>

namespace game {

void RemainingLetter::SetupRemaining(const std::string& letter) {
  if (engine::Text* text = letterText.get()) text->SetText(letter);
  ShowCount();
}

void RemainingLetter::AdjustLetterCount(int32_t amount) {
  // Summing in 64 bits cannot overflow: 2147483647 plus 1 is held as 2147483648, then clamped back
  // to 2147483647.
  const int64_t sum = static_cast<int64_t>(countAmount) + amount;
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min(),
                    highest = std::numeric_limits<int32_t>::max();
  countAmount = static_cast<int32_t>(sum < lowest ? lowest : (sum > highest ? highest : sum));
  ShowCount();
}

std::string RemainingLetter::GetLetter() const {
  const engine::Text* text = letterText.get();
  return text ? text->text() : std::string();
}

void RemainingLetter::ShowCount() {
  if (engine::Text* text = countText.get()) text->SetText(std::to_string(countAmount));
}

}  // namespace game
