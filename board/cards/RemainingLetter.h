#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

// A tile showing one letter and how many of it are left.
class RemainingLetter : public engine::Behaviour {
 public:
  // Shows the letter and the count held now.
  void SetupRemaining(const std::string& letter);
  // Adds to the count (it may go below 0) and shows it; it stops at the ends of the range.
  void AdjustLetterCount(int32_t amount);
  // The letter shown; empty before the tile is set up.
  std::string GetLetter() const;

  engine::Ref<engine::Text> letterText;
  engine::Ref<engine::Text> countText;
  int32_t countAmount = 0;

 private:
  void ShowCount();
};

}  // namespace game
